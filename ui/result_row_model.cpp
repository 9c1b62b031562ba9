#include "ui/result_row_model.h"

#include "ui/qt_gb18030.h"

#include <algorithm>

namespace quorrel {

void ResultRowModel::clearRows()
{
    if (rows.rowCount() == 0) {
        return;
    }
    beginChanges();
    rows.clear();
}

void ResultRowModel::reserveRows(std::size_t count)
{
    rows.reserveRows(count);
}

int ResultRowModel::appendRow()
{
    beginChanges();
    return rows.appendRow();
}

void ResultRowModel::setCell(int row, int column, std::string_view text)
{
    rows.setCell(row, column, text);
    rowWritten(row, column);
}

void ResultRowModel::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    rows.setCells(row, cells);
    rowWritten(row, 0);
}

void ResultRowModel::rowWritten(int row, int column)
{
    if (!changing && hasIndex(row, column)) {
        emit dataChanged(index(row, 0), index(row, resultColumnCount - 1), {Qt::DisplayRole});
    }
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
    return parent.isValid() ? 0 : rows.rowCount();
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
    return decodeGb18030ToQString(rows.cell(index.row(), index.column()));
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
    const std::string_view shown = rows.cell(index.row(), index.column());
    const std::size_t enoughBytes = 4 * (static_cast<std::size_t>(std::max<qsizetype>(longest, 0)) + 1);
    QString text = decodeGb18030ToQString(shown.substr(0, enoughBytes));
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
    return rows.cell(index.row(), index.column()).size();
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
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

}  // namespace quorrel
