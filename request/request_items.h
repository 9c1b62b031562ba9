// What each section of a comparison of requests takes from one request.
#pragma once

#include "request/named_items.h"
#include "request/request.h"

#include <string_view>
#include <vector>

namespace quorrel {

// "method", "host" and "path", in that order. The host is the authority of
// an absolute target ("https://host:8443/p" -> "host:8443"), else the Host
// header's value, else :authority's; the path is the target up to its "?"
// or "#" (an absolute target's from the "/" after the authority), "/" when
// that is empty.
[[nodiscard]] std::vector<NamedItem> requestLineItems(const Request& request);

// What follows the first "?" of the target, up to any "#"; "" when there is
// no "?".
[[nodiscard]] std::string_view queryText(const Request& request);

// Whether the body is a form: its first Content-Type says
// application/x-www-form-urlencoded (parameters and case aside), or there is
// no Content-Type.
[[nodiscard]] bool hasFormBody(const Request& request);

// The body as items, by its Content-Type: multipart/form-data's parts by
// name, application/json's and any */*+json's leaves by path, and anything
// else, or a body of that type that does not read as one, one item
// "(body)" of all its bytes. No items for an empty body.
[[nodiscard]] std::vector<NamedItem> bodyItems(const Request& request);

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
