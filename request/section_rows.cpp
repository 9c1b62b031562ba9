/*
 * Passes one section's rows on to the shared table. It begins the section only with the first
 * appended row and maps row indices local to the section onto table indices. With valuesExchanged,
 * it swaps the two value columns along the way.
 */
#include "request/section_rows.h"

#include <utility>

namespace quorrel {

SectionRows::SectionRows(RowWriter& table, std::string_view name, bool valuesExchanged)
    : table_(table), name_(name), valuesExchanged_(valuesExchanged)
{
}

void SectionRows::reserveRows(std::size_t count)
{
    table_.reserveRows(count);
}

int SectionRows::appendRow()
{
    // beginSection runs before the table's appendRow, so the section heading comes before its
    // first row. If appendRow fails, firstTableRow_ stays -1 and the next call begins the section
    // again.
    if (firstTableRow_ < 0) {
        table_.beginSection(name_);
    }
    const int row = table_.appendRow();
    if (row < 0) {
        return -1;
    }
    if (firstTableRow_ < 0) {
        firstTableRow_ = row;
    }
    // If the section's first row is table row 7, then table row 9 comes back as 2.
    return row - firstTableRow_;
}

int SectionRows::tableRow(int row) const
{
    return firstTableRow_ < 0 || row < 0 ? -1 : firstTableRow_ + row;
}

void SectionRows::setCell(int row, int column, std::string_view text)
{
    if (valuesExchanged_ && (column == value1Column || column == value2Column)) {
        column = column == value1Column ? value2Column : value1Column;
    }
    table_.setCell(tableRow(row), column, text);
}

void SectionRows::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    if (!valuesExchanged_) {
        table_.setCells(tableRow(row), cells);
        return;
    }
    std::array<std::string_view, resultColumnCount> exchanged = cells;
    std::swap(exchanged[value1Column], exchanged[value2Column]);
    table_.setCells(tableRow(row), exchanged);
}

}  // namespace quorrel
