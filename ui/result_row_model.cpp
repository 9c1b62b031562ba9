#include "ui/result_row_model.h"

#include "gb18030/gb18030_text.h"

#include <algorithm>
#include <limits>

namespace quorrel {

void ResultRowModel::clearRows()
{
    if (rows.empty()) {
        return;
    }
    beginChanges();
    rows = {};
    cellBytes.release();
}

void ResultRowModel::reserveRows(std::size_t count)
{
    rows.reserve(rows.size() + count);
}

int ResultRowModel::appendRow()
{
    if (rows.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return -1;
    }
    beginChanges();
    rows.emplace_back();
    return static_cast<int>(rows.size()) - 1;
}

void ResultRowModel::setCell(int row, int column, std::string_view text)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 || column >= quorrel::columnCount) {
        return;
    }
    std::array<std::string_view, quorrel::columnCount> cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        cells[c] = cell(static_cast<std::size_t>(row), c);
    }
    cells[static_cast<std::size_t>(column)] = text;
    setCells(row, cells);
}

void ResultRowModel::setCells(int row, const std::array<std::string_view, quorrel::columnCount>& cells)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return;
    }
    std::size_t size = 0;
    for (const std::string_view text : cells) {
        size += text.size();
    }
    StoredRow& stored = rows[static_cast<std::size_t>(row)];
    auto* bytes = size == 0 ? nullptr : static_cast<char*>(cellBytes.allocate(size, 1));
    stored.bytes = bytes;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        stored.sizes[column] = static_cast<std::uint32_t>(cells[column].size());
        bytes = std::copy(cells[column].begin(), cells[column].end(), bytes);
    }
    if (!changing) {
        emit dataChanged(index(row, 0), index(row, quorrel::columnCount - 1), {Qt::DisplayRole});
    }
}

std::string_view ResultRowModel::cell(std::size_t row, std::size_t column) const
{
    const StoredRow& stored = rows[row];
    std::size_t offset = 0;
    for (std::size_t c = 0; c < column; ++c) {
        offset += stored.sizes[c];
    }
    return {stored.bytes + offset, stored.sizes[column]};
}

void ResultRowModel::beginChanges()
{
    if (changing) {
        return;
    }
    changing = true;
    beginResetModel();
    QMetaObject::invokeMethod(this, &ResultRowModel::endChanges, Qt::QueuedConnection);
}

void ResultRowModel::endChanges()
{
    changing = false;
    endResetModel();
}

int ResultRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ResultRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : quorrel::columnCount;
}

QVariant ResultRowModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return decodeGb18030(cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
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
    const std::string_view shown =
        cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
    const std::size_t enoughBytes = 4 * (static_cast<std::size_t>(std::max<qsizetype>(longest, 0)) + 1);
    QString text = decodeGb18030(shown.substr(0, enoughBytes));
    if (text.size() <= longest) {
        return text;
    }
    if (cut != nullptr) {
        *cut = true;
    }
    qsizetype end = std::max<qsizetype>(longest, 0);
    if (end > 0 && text.at(end - 1).isHighSurrogate()) {
        --end;
    }
    text.truncate(end);
    text += QChar(0x2026);
    return text;
}

std::size_t ResultRowModel::byteCount(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return 0;
    }
    return rows[static_cast<std::size_t>(index.row())].sizes[static_cast<std::size_t>(index.column())];
}

QVariant ResultRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= quorrel::columnCount) {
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
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

}  // namespace quorrel
