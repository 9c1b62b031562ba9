// The table, the one way of printing result rows that needs them all
// before it writes a line; tab-separated values and JSON are written as the
// rows are made (cli/streamed_rows.h).
#pragma once

#include "core/row_store.h"
#include "gb18030/charset.h"

#include <string>

namespace quorrel::cli {

// A header line and one line per row, the columns aligned for a terminal
// with wide characters counted as two columns. Cells are escaped by
// appendTableCell (cli/cell_escapes.h), so no cell can break a line or send
// a control sequence to the terminal. Trailing empty cells leave no padding,
// so a fully empty row prints as an empty line. With sections
// (RowStore::sections) each section that has rows is shown apart: its name
// on a line, the header line and its rows, an empty line between two
// sections; the columns are aligned across all of them.
[[nodiscard]] std::string formatTable(const RowStore& rows, Charset encoding);

}  // namespace quorrel::cli
