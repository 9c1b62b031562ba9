// Byte-string operations over GBK texts: the comparison cuts texts with
// forEachPiece and looks for an item's key separator with
// findAtCharacterStart; KeyMatcher (core/key_matcher.h) finds every key at
// once as findAtCharacterStart would find each.
//
// A text is a run of bytes; every length and position here is in bytes,
// counted from 0. An empty text and an absent one are the same thing. These
// operations walk a text character by character with the character step of
// core/character_step.h: a byte below 0x80 is a character, a first byte
// 0x80-0xFF makes a two-byte character with the byte after it, or a
// four-byte one where four bytes stand in the GB18030 four-byte shape, and a
// match is looked for only at character starts. A first byte that is the
// last byte of the text (a lone first byte) ends the walk.
#pragma once

#include "core/character_step.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

using Text = std::string;

// Calls `onPiece(piece)` with each piece of `text` cut at every `delimiter`
// found at a character start, scanning from the left, in order, as views into
// `text`, until `onPiece` returns false. Matches do not overlap, and the
// pieces joined with `delimiter` give back the text up to any dropped rest:
//   "a=1&&b=" -> "a=1", "", "b="    "&a" -> "", "a"    "a&" -> "a"
//   "&&" -> "", ""    "" -> none    bytes 81 7E 7E 78 at "~" -> 81 7E, "x"
//   bytes 81 30 81 30 at 30 -> 81 30 81 30
// An empty delimiter gives the whole text as one piece.
template <typename OnPiece>
void forEachPiece(std::string_view text, std::string_view delimiter, OnPiece onPiece);

// The position of the first `needle` that starts at a character start of
// `text`, or std::string_view::npos. A match may end inside a character, so a
// lone first byte is found at the very end of a text; an empty needle is
// found at 0, as std::string_view::find finds it:
//   ("a=1", "=") -> 1    (bytes D6 D0 3D 31, "=") -> 2    (bytes 81 41 41, "A") -> 2
//   (bytes 81 41, "A") -> npos    ("ab", "abc") -> npos    ("", "") -> 0
[[nodiscard]] std::size_t findAtCharacterStart(std::string_view text, std::string_view needle);

template <typename OnPiece>
void forEachPiece(std::string_view text, std::string_view delimiter, OnPiece onPiece)
{
    if (text.empty()) {
        return;
    }
    if (delimiter.empty()) {
        onPiece(text);
        return;
    }
    const std::size_t n = text.size();
    const std::size_t d = delimiter.size();
    const char delimiterStart = delimiter[0];
    std::size_t pieceStart = 0;
    std::size_t pos = 0;
    for (;;) {
        pos += asciiRunWithout(text, pos, delimiterStart);
        if (n - pos < d) {
            break;
        }
        const char c = text[pos];
        if (c == delimiterStart && text.compare(pos, d, delimiter) == 0) {
            if (!onPiece(text.substr(pieceStart, pos - pieceStart))) {
                return;
            }
            pos += d;
            pieceStart = pos;
            continue;
        }
        const std::size_t width = characterWidth(text, pos);
        if (width == 0) {
            break;
        }
        pos += width;
    }
    if (pieceStart != n) {
        onPiece(text.substr(pieceStart));
    }
}

}  // namespace quorrel
