// UTF-8 one character at a time, and between UTF-8 and the core's GB18030
// bytes.
//
// A malformed sequence is read by Unicode's rule of maximal subparts: the
// longest start of a well-formed sequence (a first byte and the continuation
// bytes that may follow it, no more) reads as one U+FFFD, and a byte that
// starts none reads as one U+FFFD alone; reading goes on at the byte after.
// Overlong forms, surrogates and values above U+10FFFF start no well-formed
// sequence past their first byte:
//   C0 AF -> U+FFFD U+FFFD                E0 80 80 -> U+FFFD U+FFFD U+FFFD
//   ED A0 80 -> U+FFFD U+FFFD U+FFFD      F4 90 80 80 -> four U+FFFD
//   E2 82 (at the end) -> U+FFFD          F0 9F 98 61 -> U+FFFD "a"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

// The byte offset at which the first malformed sequence of `text` starts, or
// std::string_view::npos when `text` is well-formed UTF-8. A sequence the end
// cuts off is malformed.
[[nodiscard]] std::size_t firstInvalidUtf8Offset(std::string_view text);

// The character that starts at byte `position` of `text`, or U+FFFD for the
// maximal subpart of a malformed sequence there, and `position` moved past
// the bytes it took. `position` is below text.size().
//   E2 82 61, at 0 -> U+FFFD, position 2
[[nodiscard]] char32_t nextUtf8Character(std::string_view text, std::size_t& position);

// `character` appended to `out` in UTF-8, one to four bytes. A surrogate code
// point or a value above U+10FFFF, which are no characters, is written as
// U+FFFD.
void appendUtf8(std::string& out, char32_t character);

// `utf8` as GB18030 bytes, each maximal subpart of a malformed sequence as
// U+FFFD (84 31 A4 37).
[[nodiscard]] std::string gb18030FromUtf8(std::string_view utf8);

// `gb` read as GB18030 (as decodeGb18030 reads it, U+FFFD for bytes that form
// no character) and written in UTF-8.
[[nodiscard]] std::string utf8FromGb18030(std::string_view gb);

}  // namespace quorrel
