// Lines of cells in columns aligned for a terminal, as quorrel-cli's tables
// print them.
#pragma once

#include "gb18030/charset.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel::cli {

// A cell as a terminal shows it: its output bytes, escaped by
// appendTableCell (cli/cell_escapes.h), and their width in columns, wide
// characters counted as two.
struct TableCell {
    std::string bytes;
    int width = 0;
};

// The cell of the output bytes `bytes` in `encoding`.
[[nodiscard]] TableCell tableCell(std::string_view bytes, Charset encoding);

// Widens `widths`, one per column, to the cells of `line`.
void widenColumns(std::vector<int>& widths, std::span<const TableCell> line);

// Appends `line` and a line feed, each cell padded to its column's width
// and two spaces; trailing empty cells leave no padding, so a line of
// empty cells is an empty line.
void appendAlignedLine(std::string& table, std::span<const TableCell> line, std::span<const int> widths);

}  // namespace quorrel::cli
