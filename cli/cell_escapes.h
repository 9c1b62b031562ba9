// How quorrel-cli writes a cell so that it stays on its line.
#pragma once

#include "gb18030/charset.h"

#include <string>
#include <string_view>

namespace quorrel::cli {

// Whether the cell `bytes` is printable ASCII but the backslash: the same
// bytes in either output encoding, which appendTsvCell and appendTableCell
// write as they are.
[[nodiscard]] bool isPlainCell(std::string_view bytes);

// Appends the output bytes of a cell in `encoding` for tab-separated values:
// a backslash, tab, carriage return or line feed is written as \\, \t, \r
// or \n. With gbk a backslash is escaped only where it is a character of its
// own, not the second byte of one such as 81 5C, so the escapes are undone
// stepping through characters. A first byte that makes no character, alone
// at the end of the cell or before a control byte, is written as \xHH, so
// that no escape hides behind it.
void appendTsvCell(std::string& escaped, std::string_view bytes, Charset encoding);

// Appends the output bytes of a cell for a terminal: escaped as by
// appendTsvCell, and any other control byte as \xHH, as are the bytes of the
// controls U+0080-U+009F and, with gbk, the first byte of a pair that
// GB18030 takes for no character. So no cell can break a line or send a
// control sequence to the terminal. A space that ends the cell is written
// \x20, so that "1 " is not taken for "1" and the padding after it.
void appendTableCell(std::string& escaped, std::string_view bytes, Charset encoding);

}  // namespace quorrel::cli
