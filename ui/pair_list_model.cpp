/*
 * Turns a ComparedRecordings into one PairLine per pair and shows those lines as a flat, read-only
 * table model. pairLines reads each pair's entries through their optional indices into the two
 * recordings and keeps only the texts the table shows. PairListModel keeps every line in lines_
 * and, in shown_, the ascending indices of the lines its rows show. showRows rebuilds shown_
 * inside a model reset whenever the lines or the only-differences switch change. data, pairAt and
 * rowOf translate between rows and pair indices through shown_.
 */
#include "ui/pair_list_model.h"

#include <QFont>

#include <algorithm>

#include <string_view>

namespace quorrel {
namespace {

// The column order must match pairColumnTitles and pairColumnCount; adding a column means changing
// all three.
enum Column { NumberColumn, MethodColumn, Path1Column, Path2Column, Status1Column, Status2Column, DifferencesColumn };
constexpr int pairColumnCount = 7;
constexpr std::array<const char*, pairColumnCount> pairColumnTitles = {"number",  "method",  "path1",      "path2",
                                                                       "status1", "status2", "differences"};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Null when the pair lacks this side; otherwise the index must be valid for recording `side`'s
// entries.
const RecordedEntry* entryOf(const ComparedRecordings& compared, std::size_t side,
                             const std::optional<std::size_t>& index)
{
    return index ? &compared.recordings[side]->entries()[*index] : nullptr;
}

// The member pointer lets one helper give either the path or the status, with an em dash for a
// missing side.
QString sideText(const std::optional<PairSide>& side, QString PairSide::*member)
{
    return side ? (*side).*member : QStringLiteral("—");
}

}  // namespace

std::vector<PairLine> pairLines(const ComparedRecordings& compared)
{
    std::vector<PairLine> lines;
    lines.reserve(compared.pairs.size());
    for (std::size_t i = 0; i < compared.pairs.size(); ++i) {
        const RecordingPair& pair = compared.pairs[i];
        const std::array<const RecordedEntry*, 2> entries = {entryOf(compared, 0, pair.first),
                                                             entryOf(compared, 1, pair.second)};
        // compared.differences is read in step with compared.pairs, so it needs at least as many
        // elements.
        PairLine& line = lines.emplace_back();
        line.differences = compared.differences[i];
        for (std::size_t side = 0; side < 2; ++side) {
            if (const RecordedEntry* entry = entries[side]) {
                line.sides[side] = PairSide{fromUtf8(shownPath(entry->url)), fromUtf8(entry->status)};
            }
        }
        // The method comes from side 0 when it exists, else from side 1, so every pair must have
        // at least one side.
        line.method = fromUtf8((entries[0] != nullptr ? entries[0] : entries[1])->method);
    }
    return lines;
}

void PairListModel::setLines(std::vector<PairLine> lines)
{
    // The reset covers both the new lines_ and the rebuilt shown_, so a view never reads old
    // indices into new lines.
    beginResetModel();
    lines_ = std::move(lines);
    showRows();
    endResetModel();
}

void PairListModel::setOnlyDifferences(bool only)
{
    // An unchanged setting returns before any reset, so views are left untouched.
    if (only == onlyDifferences_) {
        return;
    }
    beginResetModel();
    onlyDifferences_ = only;
    showRows();
    endResetModel();
}

void PairListModel::showRows()
{
    shown_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Example: lines equal, different and unpaired give shown_ {0, 1, 2}, or {1, 2} with only
        // differences, since an unpaired line is never equal.
        if (!onlyDifferences_ || !lines_[i].isEqual()) {
            shown_.push_back(i);
        }
    }
}

std::size_t PairListModel::pairAt(int row) const
{
    // No bounds check: `row` must lie in [0, rowCount()).
    return shown_[static_cast<std::size_t>(row)];
}

int PairListModel::rowOf(std::size_t pair) const
{
    // showRows pushes indices in ascending order, so a binary search finds them; with shown_ {1,
    // 2}, pair 2 gives row 1 and pair 0 gives -1.
    const auto found = std::lower_bound(shown_.begin(), shown_.end(), pair);
    return found != shown_.end() && *found == pair ? static_cast<int>(found - shown_.begin()) : -1;
}

int PairListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int PairListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : pairColumnCount;
}

QVariant PairListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const std::size_t pair = pairAt(index.row());
    const PairLine& line = lines_[pair];
    // The font is answered before the display check, so every cell of a line that is not equal,
    // unpaired ones included, is bold.
    if (role == Qt::FontRole && !line.isEqual()) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case NumberColumn:
            // The number comes from the pair index, not the row: pair 2 shows "3" even when pair 0
            // is hidden.
            return QString::number(pair + 1);
        case MethodColumn:
            return line.method;
        case Path1Column:
            return sideText(line.sides[0], &PairSide::path);
        case Path2Column:
            return sideText(line.sides[1], &PairSide::path);
        case Status1Column:
            return sideText(line.sides[0], &PairSide::status);
        case Status2Column:
            return sideText(line.sides[1], &PairSide::status);
        case DifferencesColumn:
            // An unpaired line shows "-" whatever its differences count holds.
            return line.isPaired() ? QString::number(line.differences) : QStringLiteral("-");
        default:
            return {};
    }
}

QVariant PairListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range get no data.
    if (orientation != Qt::Horizontal || section < 0 || section >= pairColumnCount) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromLatin1(pairColumnTitles[static_cast<std::size_t>(section)]);
        case Qt::TextAlignmentRole:
            // The alignment flags are returned as an int inside the QVariant.
            return (Qt::AlignLeft | Qt::AlignVCenter).toInt();
        default:
            return {};
    }
}

}  // namespace quorrel
