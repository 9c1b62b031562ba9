// One request of a recording of several: a HAR file, a Burp Suite items
// file or a Charles session.
#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// An entry as a chooser lists it: its request's method and URL as UTF-8,
// and the entry's text exactly as written in the recording, which a
// recording of this one entry is made of.
struct RecordedEntry {
    std::string method;
    std::string url;
    std::string_view text;
};

}  // namespace quorrel
