// Reading requests out of a Burp Suite items file, the XML that its "Save
// items" writes: <items> of <item>s, each with its url, method and request.
#pragma once

#include "request/recorded_entry.h"
#include "request/request.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

// The items of the Burp Suite items file `xml` (XML 1.0 or 1.1 as written,
// in the encoding its declaration names, UTF-8 without one; a byte order
// mark is skipped), in order, with the texts of their url, method and
// status (empty for an item without a response); the views point into
// `xml`, from an item's "<item" to the end of its "</item>". Throws
// RequestError naming the line for text that is not well-formed XML or
// whose root element is not items. Other elements in items are passed over.
// The file is read as a stream, with little memory beyond `xml` and what is
// returned.
[[nodiscard]] std::vector<RecordedEntry> burpItems(std::string_view xml);

// A Burp Suite items file, UTF-8, whose one item is `itemXml`, an item's
// text as written.
[[nodiscard]] std::string burpItemsOfOneItem(std::string_view itemXml);

// The request of item `entryNumber` (from 1) of the Burp Suite items file
// `xml`: the item's request element read as a raw request in UTF-8
// (readRawRequest), from the bytes it encodes with base64="true", else from
// its text. XML reads every CRLF and lone CR in a text as LF, so a request
// saved with base64="false" has LF line endings, a body's included. With
// entryNumber 0 the file must hold exactly one item. Throws RequestError as
// burpItems does, for an item number the file does not have, an item
// without a request or whose base64 is no base64, and at the request
// element's line for a request that readRawRequest refuses, its message
// naming the line within the request; SeveralRequestsError for 0 with
// several items.
[[nodiscard]] Request readBurpRequest(std::string_view xml, std::size_t entryNumber);

}  // namespace quorrel
