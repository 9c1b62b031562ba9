// Reading a request out of a text of any shape the readers know, and the
// entries of a recording of several requests, for both front ends.
#pragma once

#include "gb18030/charset.h"
#include "request/recorded_entry.h"
#include "request/request.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The request `text` holds, a byte order mark before it skipped, read by its
// shape (requestShape): a raw request or a cURL command written in
// `charset`; a HAR file or a Charles session, UTF-8 whatever `charset` says;
// a Burp Suite items file, in the encoding its XML declaration names.
// `entry` picks a recording's request, from 1; with 0 the recording must
// hold one. Throws RequestError as the readers do, and
// SeveralRequestsError for entry 0 of a recording of several.
[[nodiscard]] Request readRequest(std::string_view text, Charset charset, std::size_t entry);

// The entries of the recording `text` (a HAR file, a Burp Suite items file
// or a Charles session), in order; empty for a text of another shape.
// Throws RequestError as readRequest does.
[[nodiscard]] std::vector<RecordedEntry> recordedEntries(std::string_view text);

// A recording of the same shape as `text` whose one entry is `entry`, one of
// recordedEntries(text).
[[nodiscard]] std::string recordingOfOneEntry(std::string_view text, const RecordedEntry& entry);

}  // namespace quorrel
