// Reading a "Copy as cURL" command, as browsers copy one for bash or for
// Windows' cmd.
#pragma once

#include "request/request.h"

#include <string_view>

namespace quorrel {

// Reads `text`, the core's bytes, as a curl command line and returns the
// request it would send. The text is split as Windows' cmd does when a line
// ends in "^" or it holds "^\"", else as bash does (command_arguments.h).
// Read: the URL (positional or --url; "http://" put before one without a
// scheme), -X, -H ("Name;" sends an empty value, "Name:" nothing), -b
// (a Cookie header), -d/--data/--data-ascii/--data-binary/--data-raw and
// --data-urlencode (joined with "&"), -G (the data appended to the query,
// before any fragment), -A and -e (User-Agent and Referer unless -H gives
// them), -F/--form-string (a multipart body with a fixed boundary), and the
// options that change nothing sent (-s, -L, --compressed, …). Data brings a
// Content-Type header, as curl sends it, when -H gives none. Method: -X,
// else POST with data or parts (GET under -G), else GET.
// Throws RequestError for a text that does not split into arguments, an
// option not read here (named in the message), a cookie file, "@file" data
// (except under --data-raw, where it is text), a form part from a file,
// both data and form parts, or no URL or a second one.
[[nodiscard]] Request readCurlCommand(std::string_view text);

}  // namespace quorrel
