// Reading requests out of a HAR file, as browsers save their network log.
#pragma once

#include "request/recorded_entry.h"
#include "request/request.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The entries of the HAR file `json` (UTF-8, a leading byte order mark
// skipped), in order; the views point into `json`, from an entry's "{" to
// its "}". An entry's status is its response.status, empty where that is 0
// (an entry that got no response) or no positive integer, and its resource
// type is its _resourceType string. Throws RequestError for text that is
// not JSON (at the line where it stops being JSON), JSON without an array
// log.entries, or an entry that is not an object. The file is read as a
// stream, with little memory beyond `json` and what is returned.
[[nodiscard]] std::vector<RecordedEntry> harEntries(std::string_view json);

// A HAR file whose one entry is `entryJson`, an entry's text as written.
[[nodiscard]] std::string harOfOneEntry(std::string_view entryJson);

// The request of entry `entryNumber` (from 1) of the HAR file `json`
// (UTF-8), its strings as the core's bytes: request.method, request.url as
// the target, request.headers in order (pseudo-headers kept), and as body
// postData.text (decoded from base64 where postData.encoding is "base64";
// kept as bytes where it is no text, as setSentBody does) or, without one,
// postData.params as the browser sent them: a form, names and values
// encoded as a browser encodes them ("user name=John Doe" ->
// "user+name=John+Doe"), or for a multipart/form-data type the parts, cut
// at the type's boundary or, where it names none, at one added to it.
// request.cookies make a Cookie header ("a=1; b=2") only where the
// headers have none, and postData.mimeType a Content-Type header likewise;
// queryString and the rest are not read. With entryNumber 0 the file must
// hold exactly one entry. Throws RequestError as harEntries does, and for
// an entry number the file does not have or an entry without a method and
// URL, and SeveralRequestsError for 0 with several entries.
[[nodiscard]] Request readHarRequest(std::string_view json, std::size_t entryNumber);

}  // namespace quorrel
