// The comparison that the window and quorrel-cli both run: two parameter
// strings and a filter text in, result rows out.
#pragma once

#include "core/parameter_pairing.h"
#include "core/row_writer.h"
#include "core/shown_rows.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace quorrel {

// The filter text until the user gives another.
inline constexpr std::string_view defaultFilter = "&";

// The longest parameter string or filter text, in bytes, that
// compareParameters takes: positions and counts in the core are 32-bit.
inline constexpr std::size_t maxParameterStringSize = std::numeric_limits<std::int32_t>::max();

// Pairs the items of `firstText` and `secondText`, cut at `filterText`
// (ParameterPairing), and writes one row per pair entry to `table`
// (appendResultRow), decoded or left out as `options` say (ShownRows). The
// table is not emptied first. A text longer than maxParameterStringSize is
// refused with std::length_error before anything is written.
void compareParameters(std::string_view firstText, std::string_view secondText, std::string_view filterText,
                       RowWriter& table, const ShownRowOptions& options = {});

// The pairing that compareParameters makes of the two texts, refused as it
// refuses them.
[[nodiscard]] ParameterPairing pairParameterStrings(std::string_view firstText, std::string_view secondText,
                                                    std::string_view filterText);

// Writes the rows of `pairing` as compareParameters does, for a caller that
// must know before they come whether the second text's items are the ones
// shown as value1 (ParameterPairing::secondTextFirst).
void compareParameters(const ParameterPairing& pairing, RowWriter& table, const ShownRowOptions& options = {});

}  // namespace quorrel
