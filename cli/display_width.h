// How many columns of a terminal a text takes.
#pragma once

#include "gb18030/charset.h"

#include <string_view>

namespace quorrel::cli {

// The columns the character `c` takes on a terminal: none for combining
// marks and format characters (general categories Mn, Me and Cf), two for a
// wide or fullwidth character (CJK ideographs, kana, hangul, fullwidth
// forms, most emoji), one for every other, unassigned code points and
// surrogates included. From the Unicode 14 character database.
[[nodiscard]] int characterColumns(char32_t c);

// The columns that `text`, in `encoding`, takes: the sum of its characters'
// columns, bytes that form no character read as U+FFFD (one column) by the
// decoder of the encoding.
[[nodiscard]] int displayWidth(std::string_view text, Charset encoding);

}  // namespace quorrel::cli
