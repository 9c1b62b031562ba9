// Turning pair entries into result table rows.
#pragma once

#include "core/result_row.h"
#include "core/row_writer.h"
#include "core/text_list.h"

#include <string_view>

namespace quorrel {

// Appends the row of the pair entry firstItem + pairJoiner + secondItem,
// numbered on from the rows already in the table. The entry is cut at the
// pair joiner into halves and each half at the key separator; a half of
// exactly name and value is shown: the row gets the id (row index + 1, as
// rowIdText writes it), the name, its value (value1Column for the first
// half, value2Column for any later one) and the state of value1 against
// value2. So the name of the last shown half stays, a single shown half
// reads "×" unless its value is empty, and a row with no shown half stays
// empty while keeping its number:
//   ("a=1", "a=2") -> "1", "a", "1", "2", "×"    ("c=3", "") -> "1", "c", "3", "", "×"
//   ("a=b=c", "") -> an empty row
// Where the joiner cuts the entry between the two items and nowhere else,
// the halves are read from the items; otherwise the entry is joined at the
// end of `scratch` and removed again, which leaves the list as it was.
void appendResultRow(std::string_view firstItem, std::string_view secondItem, TextList& scratch, RowWriter& table);

}  // namespace quorrel
