// A cell of the core as a JSON string.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::cli {

// Appends `cell`, the core's bytes, as a JSON string literal in UTF-8. The
// bytes are read as GB18030; a byte that is part of no character is written
// as the lone surrogate \udc80-\udcff, U+DC00 plus the byte, in place of
// U+FFFD, and reading goes on at the byte after it, so that two different
// cells are never written the same. The bytes of U+FFFD itself (84 31 A4 37)
// are U+FFFD. Escaped: " and \ as \" and \\, the controls U+0008, U+0009,
// U+000A, U+000C and U+000D as \b \t \n \f \r, the other controls below
// U+0020 as \u00xx; every other character, U+007F too, is written as it is.
//   a"b         -> "a\"b"
//   D6 D0 81    -> "中\udc81"
void appendJsonString(std::string& json, std::string_view cell);

}  // namespace quorrel::cli
