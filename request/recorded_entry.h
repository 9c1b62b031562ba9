// One request of a recording of several: a HAR file, a Burp Suite items
// file or a Charles session.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

// An entry as a chooser lists it: its request's method and URL as UTF-8,
// and the entry's text exactly as written in the recording, which a
// recording of this one entry is made of. The status is the response's HTTP
// status code in decimal ("200"), empty where the recording holds none for
// the entry, as for a HAR entry whose response.status is 0. The resource
// type is a HAR entry's _resourceType as written ("document", "xhr",
// "image"), empty where the entry has none and for the other recordings.
struct RecordedEntry {
    std::string method;
    std::string url;
    std::string status;
    std::string resourceType;
    std::string_view text;
};

// How a recording's messages name it and its entries: "the HAR file",
// "entry", "entries", and the whole message for a recording of none.
struct RecordingWords {
    std::string_view recording;
    std::string_view entry;
    std::string_view entries;
    std::string_view noEntries;
};

// The index, from 0, of entry `entryNumber` (from 1) of a recording of
// `count` entries; entry number 0 takes the only one. Throws RequestError
// (line 0) for a recording of no entries or a number past `count`, and
// SeveralRequestsError for 0 with several:
//   (0, 1) -> 0    (2, 3) -> 1    (4, 3) -> "expected an entry number from 1 to 3: the HAR file holds 3 entries"
[[nodiscard]] std::size_t entryIndex(std::size_t entryNumber, std::size_t count, const RecordingWords& words);

}  // namespace quorrel
