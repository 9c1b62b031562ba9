// Numbers written as the rules of the comparison write them; the row ids
// are whole numbers, which rowIdText (core/result_row.h) writes alike.
#pragma once

#include "core/text_primitives.h"

namespace quorrel {

// `value` in general notation with 13 significant digits and an exponent of
// at least three digits, rounded first to 17 digits and then to 13:
//   1.0 -> "1"   1e13 -> "1e+013"   0.00001 -> "1e-005"   1/3.0 -> "0.3333333333333"
[[nodiscard]] Text numberToText(double value);

}  // namespace quorrel
