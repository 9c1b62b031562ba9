// What each section of a comparison of requests takes from one request.
#pragma once

#include "request/named_items.h"
#include "request/request.h"
#include "request/sent_body.h"

#include <string_view>
#include <vector>

namespace quorrel {

// "method", "host" and "path", in that order. The host is the Host header's
// value, else :authority's, else the authority of an absolute target
// ("https://host:8443/p" -> "host:8443"), since a request that names its
// host is sent there; the path is the target up to its "?" or "#" (an
// absolute target's from the "/" after the authority), "/" when that is
// empty, and "" only for a request with neither method nor target, as one
// that stands for a missing request.
[[nodiscard]] std::vector<NamedItem> requestLineItems(const Request& request);

// The items of the parameter string `text` cut at `filterText` (at
// character starts), empty items left out: each named by what stands
// before its first "=" and valued by what stands after it, an item without
// "=" named by all of it with the empty value:
//   "a=1&&b=x=y&c&" -> (a, 1), (b, x=y), (c, "")
[[nodiscard]] std::vector<NamedItem> parameterItems(std::string_view text, std::string_view filterText);

// What a body is, for cutting it into items.
enum class BodyKind { Empty, Form, Multipart, Json, Whole };

// The kind of `request`'s body, after content decoding (decodedBody): by
// its first Content-Type, multipart/form-data with a boundary, JSON
// (application/json, any */*+json, or a form type on a body that is a JSON
// object or array) or a form (application/x-www-form-urlencoded); with no
// Content-Type, or text/plain or application/octet-stream, a body that is
// a JSON object or array is JSON and one of items cut at `filterText`, one
// of them at least "name=value", with no control character a form; anything else, and a body
// that is no text, is Whole.
[[nodiscard]] BodyKind bodyKind(const Request& request, std::string_view body, std::string_view filterText);

// The body as it reads once its Content-Encoding (gzip or deflate) is
// undone, in the charset Content-Type names (sentBody); the body as it is
// when it has no coding, one not undone here, or bytes that do not
// decompress.
[[nodiscard]] SentBody decodedBody(const Request& request);

// The body as items, by bodyKind: a form's parameterItems at
// `filterText`, multipart parts by name, JSON leaves by path, and
// anything else, or a body of a type that does not read as one, one item
// "(body)" of all its bytes, which for bytes that are no text shows their
// size and first 16 bytes ("1,234 bytes: 1f 8b 08 00 …"). No items for an
// empty body. `kind` is set to the kind the items were cut by.
[[nodiscard]] std::vector<NamedItem> bodyItems(const Request& request, std::string_view filterText, BodyKind& kind);

// Every Cookie header's value cut at ";", each piece trimmed of spaces and
// tabs, empty pieces left out: named by what stands before its first "="
// and valued by what stands after it ("" when it has none).
[[nodiscard]] std::vector<NamedItem> cookieItems(const Request& request);

// A header's name as the header section shows it and ignores it: ASCII
// letters in lower case.
[[nodiscard]] Text headerItemName(std::string_view name);

// Every header but Host, Cookie and the pseudo-headers (":…"), in order,
// its name as headerItemName gives it and its value trimmed of spaces
// and tabs.
[[nodiscard]] std::vector<NamedItem> headerItems(const Request& request);

}  // namespace quorrel
