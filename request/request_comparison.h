// Comparing two whole requests section by section.
#pragma once

#include "core/row_writer.h"
#include "core/shown_rows.h"
#include "request/request.h"

#include <string_view>

namespace quorrel {

// Writes the rows of `first` against `second` to `table`, in sections, each
// announced by RowWriter::beginSection and numbered from 1
// (request_items.h says what each section takes from a request):
//   "request": method, host and path, always there;
//   "query": the items of the target's query cut at "&";
//   "body": each side cut into items by what it is (bodyItems): a form's
//       items cut at `filterText`, multipart parts by name, JSON leaves by
//       path, anything else one item "(body)", so a form facing a
//       multipart or JSON body pairs its fields with their parts or leaves;
//   "cookie": the Cookie headers cut at ";", trimmed, named before "=";
//   "header": the other header lines, names in lower case.
// Every section pairs its items exactly by name (named_items.h): the n-th
// occurrence of a name on one side with the n-th on the other, in the
// first request's order and then the second's items that are left; no
// name is found inside another. A section whose items both requests lack
// (an empty query or body, no cookie or header) is left out, and so is one
// whose rows `options` all leave out.
// value1 is always the first request's value, value2 the second's; "√"
// when both have the item with the same bytes, empty values too.
// `options` apply to every section; decodeCell only to the query, a body of
// two forms and cookies, whose names it decodes before they are paired;
// ignored names match header names without regard to case. The table is
// not emptied first.
void compareRequests(const Request& first, const Request& second, std::string_view filterText, RowWriter& table,
                     const ShownRowOptions& options = {});

}  // namespace quorrel
