// The text operations as the rules of the comparison state them, with
// 1-based positions and -1 for nothing found: splitText cuts a parameter
// string into items and a pair entry into halves and parts, textBefore
// (through leftText) gives an item's key, findText looks for it in the other
// side's items, joinTexts makes pair entries and compareText judges two
// values equal or not. The comparison itself cuts with forEachPiece, finds
// with findAtCharacterStart and KeyMatcher, joins into a TextList and
// compares with ==; these give what it gives, so that tests can state what
// it does in the rules' own terms.
//
// Lengths, positions and counts are in bytes; texts are walked by the
// character step of core/character_step.h.
#pragma once

#include "core/text_list.h"
#include "core/text_primitives.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace quorrel {

// Cuts `text` at every `delimiter` found at a character start, as
// forEachPiece does, into a list of its own:
//   "a=1&&b=" -> {"a=1", "", "b="}    "&a" -> {"", "a"}    "a&" -> {"a"}
//   "&&" -> {"", ""}    "" -> {}    bytes 81 7E 7E 78 at "~" -> {81 7E, "x"}
//   bytes 81 30 81 30 at 30 -> {81 30 81 30}
// An empty delimiter gives the whole text as one piece. With `maxCount` m, at
// most m pieces come back: after m cuts the rest of the text is dropped; a
// negative m counts as 0 and gives no pieces.
[[nodiscard]] TextList splitText(std::string_view text, std::string_view delimiter = ",",
                                 std::optional<std::int32_t> maxCount = std::nullopt);

// The 1-based byte position of the first `needle` that starts at a character
// start of `text` at or after byte `start`, or -1. The start byte counts as a
// character start even inside a character of several bytes; `start` 1, 0 and
// below all search from the first byte. A match may end inside a character,
// so a lone first byte is found at the very end of a text. An
// empty needle gives 1 when anything is left to search, else -1.
// `ignoreCase` folds only the bytes "A"-"Z", wherever they stand.
[[nodiscard]] std::int32_t findText(std::string_view text, std::string_view needle,
                                    std::optional<std::int32_t> start = std::nullopt, bool ignoreCase = false);

// The first `count` bytes of `text` (all of it when shorter, "" when count is
// 0 or less). A count between the two bytes of a character keeps the first
// byte alone.
[[nodiscard]] Text leftText(std::string_view text, std::int32_t count);

// The bytes of `text` before the first `delimiter` that findText finds from
// `start` (0 and below count as 1), or "" when there is none. The bytes before
// the match are always counted from the first byte of the text. An empty
// delimiter yields "".
[[nodiscard]] Text textBefore(std::string_view text, std::string_view delimiter, std::int32_t start = 1,
                              bool ignoreCase = false);

// -1, 0 or 1 as `a` orders before, equal to or after `b`, byte by byte with
// bytes unsigned; a proper beginning of a text orders before it. Case and
// characters of several bytes get no special treatment.
[[nodiscard]] int compareText(std::string_view a, std::string_view b);

// The texts one after the other, in order.
[[nodiscard]] Text joinTexts(std::initializer_list<std::string_view> texts);

}  // namespace quorrel
