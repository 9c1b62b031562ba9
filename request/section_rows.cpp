#include "request/section_rows.h"

#include <utility>

namespace quorrel {

SectionRows::SectionRows(RowWriter& target, std::string_view sectionName, bool exchanged)
    : table(target), name(sectionName), valuesExchanged(exchanged)
{
}

void SectionRows::reserveRows(std::size_t count)
{
    table.reserveRows(count);
}

int SectionRows::appendRow()
{
    if (firstTableRow < 0)
        table.beginSection(name);
    const int row = table.appendRow();
    if (row < 0)
        return -1;
    if (firstTableRow < 0)
        firstTableRow = row;
    return row - firstTableRow;
}

int SectionRows::tableRow(int row) const
{
    return firstTableRow < 0 || row < 0 ? -1 : firstTableRow + row;
}

void SectionRows::setCell(int row, int column, std::string_view text)
{
    if (valuesExchanged && (column == value1Column || column == value2Column))
        column = column == value1Column ? value2Column : value1Column;
    table.setCell(tableRow(row), column, text);
}

void SectionRows::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    if (!valuesExchanged) {
        table.setCells(tableRow(row), cells);
        return;
    }
    std::array<std::string_view, resultColumnCount> exchanged = cells;
    std::swap(exchanged[value1Column], exchanged[value2Column]);
    table.setCells(tableRow(row), exchanged);
}

}  // namespace quorrel
