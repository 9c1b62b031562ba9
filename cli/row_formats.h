// Two of the three ways quorrel-cli prints result rows; the third,
// tab-separated values, is written as the rows are made (cli/tsv_rows.h).
#pragma once

#include "cli/command_line.h"
#include "core/row_store.h"

#include <string>

namespace quorrel::cli {

// A header line and one line per row, the columns aligned for a terminal
// with wide characters counted as two columns. Cells are escaped by
// appendTableCell (cli/cell_escapes.h), so no cell can break a line or send
// a control sequence to the terminal. Trailing empty cells leave no padding,
// so a fully empty row prints as an empty line.
[[nodiscard]] std::string formatTable(const RowStore& rows, Encoding encoding);

// A JSON array with one object per row, members "id", "type", "value1",
// "value2" and "state" in that order, all strings. Always UTF-8: cells are
// decoded from GB18030, and a byte that is part of no character is written
// as the lone surrogate \udc80-\udcff, U+DC00 plus the byte, in place of
// U+FFFD, so that two different cells are never written the same.
[[nodiscard]] std::string formatJson(const RowStore& rows);

}  // namespace quorrel::cli
