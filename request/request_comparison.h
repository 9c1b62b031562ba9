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
//   "query": the query strings, paired as compareParameters pairs two
//       parameter strings at "&";
//   "body", by each side's Content-Type (none: a form): two form bodies
//       are paired as the query is, at `filterText`; otherwise each side is
//       cut into items by its own type (multipart parts by name, JSON leaves
//       by path, anything else, a form facing another type too, one item
//       "(body)") and paired by name;
//   "cookie": the Cookie headers cut at ";", trimmed, named before "=";
//   "header": the other header lines, names in lower case.
// Items paired by name pair the n-th occurrence of a name on one side with
// the n-th on the other, in the first request's order and then the second's
// items that are left (named_items.h). A section whose text or items both
// requests lack (an empty query or body, no cookie or header) is left out,
// and so is one whose rows `options` all leave out.
// value1 is always the first request's value, value2 the second's; "√"
// when both have the item with the same bytes. `options` apply to every
// section, decodeCell only to the query, a form body and cookies, and
// ignored names match header names without regard to case. The table is
// not emptied first.
void compareRequests(const Request& first, const Request& second, std::string_view filterText, RowWriter& table,
                     const ShownRowOptions& options = {});

}  // namespace quorrel
