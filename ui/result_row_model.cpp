/*
 * Presents a stored row table (rows_) as a flat Qt model in which each section's title takes a row
 * of its own ahead of its stored rows. Writers call beginSection, appendRow and setCell(s). The
 * first structural change begins a model reset and queues endChanges, so a burst of changes within
 * one event-loop turn becomes one reset, and cell writes during it emit nothing. Outside a reset,
 * a cell write emits dataChanged for its shown row. place maps a model row to a stored row or a
 * section title, shownRow maps the other way, and cellBytes serves data, textStart and byteCount.
 */
#include "ui/result_row_model.h"

#include "ui/qt_gb18030.h"

#include <algorithm>

namespace quorrel {

void ResultRowModel::clearRows()
{
    // With nothing stored, no reset is started.
    if (rows_.rowCount() == 0) {
        return;
    }
    // The reset begins before the rows go, so views never read removed rows.
    beginChanges();
    rows_.clear();
}

void ResultRowModel::reserveRows(std::size_t count)
{
    rows_.reserveRows(count);
}

void ResultRowModel::beginSection(std::string_view name)
{
    beginChanges();
    rows_.beginSection(name);
}

int ResultRowModel::appendRow()
{
    beginChanges();
    return rows_.appendRow();
}

void ResultRowModel::setCell(int row, int column, std::string_view text)
{
    rows_.setCell(row, column, text);
    rowWritten(row, column);
}

void ResultRowModel::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    rows_.setCells(row, cells);
    // Column 0 only passes rowWritten's range check; the whole row is reported either way.
    rowWritten(row, 0);
}

void ResultRowModel::rowWritten(int row, int column)
{
    // During a reset, views reread everything at endResetModel, so no dataChanged is needed; rows
    // outside the table are ignored.
    if (changing_ || row < 0 || row >= rows_.rowCount() || column < 0 || column >= resultColumnCount) {
        return;
    }
    const int shown = shownRow(row);
    emit dataChanged(index(shown, 0), index(shown, resultColumnCount - 1), {Qt::DisplayRole});
}

void ResultRowModel::beginChanges()
{
    if (changing_) {
        return;
    }
    // changing_ stays true until the queued endChanges runs, so further changes within this turn
    // add nothing.
    changing_ = true;
    beginResetModel();
    // Queued, so the reset ends after every write of the current turn, in the next event-loop
    // pass.
    QMetaObject::invokeMethod(this, &ResultRowModel::endChanges, Qt::QueuedConnection);
}

void ResultRowModel::endChanges()
{
    changing_ = false;
    endResetModel();
}

int ResultRowModel::rowCount(const QModelIndex& parent) const
{
    // Stored rows plus one title row per section; 5 rows in 2 sections give 7.
    return parent.isValid() ? 0 : rows_.rowCount() + static_cast<int>(rows_.sections().size());
}

int ResultRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : resultColumnCount;
}

QVariant ResultRowModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    // Cells hold GB18030 bytes and are decoded for display.
    return decodeGb18030ToQString(cellBytes(index));
}

// A GB18030 character takes at most four bytes, and the decoder reads each
// character, or each U+FFFD for bytes that form none, from its own bytes
// only. So the first 4 * (longest + 1) bytes hold more than `longest` whole
// characters, decoded as in the whole text, and any character they cut
// short at their end is dropped with the rest.
QString ResultRowModel::textStart(const QModelIndex& index, qsizetype longest, bool* cut) const
{
    if (cut != nullptr) {
        *cut = false;
    }
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const std::string_view shown = cellBytes(index);
    // A negative `longest` counts as 0. For example, longest 10 gives 44 bytes.
    const std::size_t enoughBytes = 4 * (static_cast<std::size_t>(std::max<qsizetype>(longest, 0)) + 1);
    QString text = decodeGb18030ToQString(shown.substr(0, enoughBytes));
    // Sizes count UTF-16 units; text that fits is returned whole, with `cut` left false.
    if (text.size() <= longest) {
        return text;
    }
    if (cut != nullptr) {
        *cut = true;
    }
    qsizetype end = std::max<qsizetype>(longest, 0);
    // Drops a high surrogate whose low half would be cut off, so no half character is shown.
    if (end > 0 && text.at(end - 1).isHighSurrogate()) {
        --end;
    }
    text.truncate(end);
    // U+2026 is appended, so the result can hold longest + 1 units.
    text += QChar(0x2026);
    return text;
}

std::size_t ResultRowModel::byteCount(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return 0;
    }
    // The stored byte length, not the length of the decoded text.
    return cellBytes(index).size();
}

QVariant ResultRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= resultColumnCount) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole: {
            const std::string_view title = columnTitles[static_cast<std::size_t>(section)];
            return QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size()));
        }
        case Qt::TextAlignmentRole:
            return (Qt::AlignLeft | Qt::AlignVCenter).toInt();
        default:
            return {};
    }
}

Qt::ItemFlags ResultRowModel::flags(const QModelIndex& index) const
{
    // Title rows can be neither selected nor enabled.
    if (!index.isValid() || isSectionTitle(index.row())) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool ResultRowModel::isSectionTitle(int row) const
{
    // place gives a negative storedRow only for a title row.
    return !rows_.sections().empty() && place(row).storedRow < 0;
}

std::vector<int> ResultRowModel::sectionTitleRows() const
{
    const std::vector<RowSection>& sections = rows_.sections();
    std::vector<int> titles;
    titles.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Title i sits at firstRow + i, since the i titles before it push it down; sections with
        // firstRow 0 and 3 give titles at rows 0 and 4.
        titles.push_back(sections[i].firstRow + static_cast<int>(i));
    }
    return titles;
}

// Section i's title is the model's row firstRow + i, and the stored rows
// after it move down by i + 1.
ResultRowModel::RowPlace ResultRowModel::place(int row) const
{
    const std::vector<RowSection>& sections = rows_.sections();
    if (sections.empty()) {
        return {row, -1};
    }
    // The first section whose title lies below `row`.
    const auto below =
        std::upper_bound(sections.begin(), sections.end(), row, [&sections](int at, const RowSection& section) {
            // The pointer difference is the section's index i, so `at` is compared with that
            // section's title row, firstRow + i.
            return at < section.firstRow + static_cast<int>(&section - sections.data());
        });
    const auto titlesAbove = static_cast<int>(below - sections.begin());
    const int lastTitle = titlesAbove - 1;
    // With firstRow 0 and 3, titles lie at rows 0 and 4. Row 4 has two titles at or above it, and
    // the last one sits exactly there, so it is title 1. Row 5 maps to stored row 3, and row 2 to
    // stored row 1.
    if (titlesAbove > 0 && sections[static_cast<std::size_t>(lastTitle)].firstRow + lastTitle == row) {
        return {-1, lastTitle};
    }
    return {row - titlesAbove, -1};
}

int ResultRowModel::shownRow(int storedRow) const
{
    const std::vector<RowSection>& sections = rows_.sections();
    const auto begun = std::upper_bound(sections.begin(), sections.end(), storedRow,
                                        [](int row, const RowSection& section) { return row < section.firstRow; });
    return storedRow + static_cast<int>(begun - sections.begin());
}

std::string_view ResultRowModel::cellBytes(const QModelIndex& index) const
{
    const RowPlace shown = place(index.row());
    if (shown.storedRow >= 0) {
        return rows_.cell(shown.storedRow, index.column());
    }
    // A title row shows its section name in column 0 and nothing in the other columns.
    return index.column() == 0 ? std::string_view(rows_.sections()[static_cast<std::size_t>(shown.section)].name)
                               : std::string_view();
}

}  // namespace quorrel
