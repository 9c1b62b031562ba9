// One row of the result table: its columns, its cells and its state.
#pragma once

#include "core/text_primitives.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace quorrel {

// The columns of a result row, by index.
enum Column : int {
    idColumn,      // the row's 1-based number, as text
    typeColumn,    // the parameter name
    value1Column,  // the value of the first half of the pair entry
    value2Column,  // the value of any later half
    stateColumn,   // equalMark or differentMark
    resultColumnCount
};

// The titles of the columns, in order.
inline constexpr std::array<std::string_view, resultColumnCount> columnTitles = {"id", "type", "value1", "value2",
                                                                                 "state"};

// The cells of one row, as the core's bytes, indexed by Column.
using ResultRow = std::array<Text, resultColumnCount>;

// The text of the id cell for the 1-based row number `id`, its decimal
// digits: 1 -> "1", 10 -> "10", 2147483647 -> "2147483647".
[[nodiscard]] inline Text rowIdText(std::int32_t id)
{
    char digits[std::numeric_limits<std::int32_t>::digits10 + 2];
    return Text(digits, std::to_chars(std::begin(digits), std::end(digits), id).ptr);
}

// The two state marks, as GBK bytes: "√" (A1 CC) and "×" (A1 C1).
inline constexpr std::string_view equalMark = "\xA1\xCC";
inline constexpr std::string_view differentMark = "\xA1\xC1";

// The state mark of a row whose values are equal or not.
[[nodiscard]] constexpr std::string_view stateMark(bool equal)
{
    return equal ? equalMark : differentMark;
}

// Whether a row whose state cell holds `state` counts as equal: only one
// that shows "√" does, so a row that shows nothing does not.
[[nodiscard]] constexpr bool isEqualState(std::string_view state)
{
    return state == equalMark;
}

}  // namespace quorrel
