// Reading a "Copy as cURL" command, as browsers copy one for bash or for
// Windows' cmd.
#pragma once

#include "request/request.h"

#include <string_view>

namespace quorrel {

// Reads `text`, the core's bytes, as a curl command line and returns the
// request it would send. Throws RequestError for a text that does not split
// into arguments, an option that changes the request in a way not read here
// (named in the message), a cookie file or "@file" data, or no URL.
[[nodiscard]] Request readCurlCommand(std::string_view text);

}  // namespace quorrel
