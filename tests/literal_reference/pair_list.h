// The comparison in two steps through a list of pair entries, as its rules
// state it: pairParameters joins each entry of a ParameterPairing into a
// list, and fillResultRows cuts each entry again into the row it shows.
// compareParameters (core/comparison.h) writes the same rows from the items
// without the list.
#pragma once

#include "core/row_writer.h"
#include "core/text_list.h"

#include <string_view>

namespace quorrel {

// The pair entries of two parameter strings cut at `filterText`, each
// joined at pairJoiner, in the order of ParameterPairing: "item*item" for a
// pair, "item*" for an item of the longer side with no match, "*item" for
// an item of the shorter side that nothing took.
[[nodiscard]] TextList pairParameters(std::string_view firstText, std::string_view secondText,
                                      std::string_view filterText);

// Writes one row per entry of `pairList`, in order, as appendResultRow
// (core/result_rows.h) writes the row of an entry: each entry is cut with
// splitText at the pair joiner into halves and each half at the key
// separator; a half of exactly name and value is shown.
void fillResultRows(const TextList& pairList, RowWriter& table);

}  // namespace quorrel
