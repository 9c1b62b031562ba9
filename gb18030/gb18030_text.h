// The boundary between Unicode text, as UTF-16 code units or one character
// at a time, and the core's GBK bytes.
//
// Texts are encoded as GB18030, the superset of GBK that agrees with it on
// every one- and two-byte character and can hold every Unicode character, so
// no typed character is lost or turned into "?". A leading U+FEFF (a
// zero-width no-break space) is a character like any other, both ways. The
// mapping is ICU's, read from it at build time (gb18030_tables.h), and the
// same on every platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

// `text`, UTF-16 code units, as GB18030 bytes; every GBK character keeps its
// GBK bytes, the others take four. A lone surrogate, at the end too, is
// written as 0x1A.
[[nodiscard]] std::string encodeGb18030(std::u16string_view text);

// `character` appended to `out` as GB18030, as encodeGb18030 writes it: one
// byte for ASCII, two or four for the rest. A surrogate code point or a value
// above U+10FFFF, which are no characters, is written as 0x1A.
void appendGb18030(std::string& out, char32_t character);

// `bytes` read as GB18030, in UTF-16 code units. Bytes that form no
// character read as U+FFFD, one for each of these groups:
//   - 80 or FF alone;
//   - a first byte (81-FE) and FF;
//   - a first byte alone, where the byte after it is 00-2F, 3A-3F or 7F, or
//     is a digit (30-39) not followed by 81-FE and a digit: reading goes on
//     at the byte after the first byte;
//   - a four-byte code that names no character: 84 31 A5 30 to 8F 39 FE 39,
//     and E3 32 9A 36 on;
//   - the one to three bytes of a code that the end of the text cuts off.
//   81 30 61 -> U+FFFD "0" "a"      81 FF 61 -> U+FFFD "a"
//   61 81 30 -> "a" U+FFFD          80 81 -> U+FFFD U+FFFD
[[nodiscard]] std::u16string decodeGb18030(std::string_view bytes);

// decodeGb18030(bytes) written to `out`, which has room for bytes.size()
// code units: no byte gives more than one. Returns the number of code units
// written.
std::size_t decodeGb18030(std::string_view bytes, char16_t* out);

// The character that starts at byte `position` of `bytes`, read as
// decodeGb18030 reads it (U+FFFD for each group above), and `position` moved
// past the bytes it took. `position` is below bytes.size().
//   81 30 61, at 0 -> U+FFFD, position 1
[[nodiscard]] char32_t nextGb18030Character(std::string_view bytes, std::size_t& position);

}  // namespace quorrel
