/*
 * Builds a terminal table in two passes: tableCell escapes and measures each cell, widenColumns is
 * run over every line to find each column's widest cell, and only then does appendAlignedLine
 * write each line against those widths.
 */
#include "cli/aligned_columns.h"

#include "cli/cell_escapes.h"
#include "cli/display_width.h"

#include <algorithm>

namespace quorrel::cli {

TableCell tableCell(std::string_view bytes, Charset encoding)
{
    TableCell cell;
    cell.bytes.reserve(bytes.size());
    appendTableCell(cell.bytes, bytes, encoding);
    cell.width = displayWidth(cell.bytes, encoding);
    return cell;
}

void widenColumns(std::vector<int>& widths, std::span<const TableCell> line)
{
    widths.resize(std::max(widths.size(), line.size()));
    for (std::size_t column = 0; column < line.size(); ++column) {
        widths[column] = std::max(widths[column], line[column].width);
    }
}

void appendAlignedLine(std::string& table, std::span<const TableCell> line, std::span<const int> widths)
{
    std::size_t last = line.size();
    while (last > 0 && line[last - 1].bytes.empty()) {
        --last;
    }
    for (std::size_t column = 0; column < last; ++column) {
        table += line[column].bytes;
        if (column + 1 < last) {
            // Pads to the column's width plus two: in a column of width 5 a cell of width 3 gets 4
            // spaces. The widths must already cover this line, so widenColumns has to have seen it
            // first.
            table.append(static_cast<std::size_t>(widths[column] - line[column].width + 2), ' ');
        }
    }
    table += '\n';
}

}  // namespace quorrel::cli
