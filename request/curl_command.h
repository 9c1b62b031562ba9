// Reading a "Copy as cURL" command, as browsers copy one for bash or for
// Windows' cmd.
#pragma once

#include "request/request.h"

#include <string_view>

namespace quorrel {

// Reads `text`, the core's bytes, as a curl command line and returns the
// request it would send. The text is split as Windows' cmd does when a line
// ends in "^" or it holds "^\"", else as bash does (command_arguments.h).
//
// Read, as curl's documentation says:
//   - the URL (positional or --url; "http://" put before one without a
//     scheme); --request-target sends its value in place of the URL's path
//     and query ("*" in place of the whole target);
//   - the method: -X, else HEAD under -I/--head, else POST with a body,
//     else GET;
//   - -H ("Name;" sends an empty value, "Name:" nothing, not even a header
//     that an option below adds) and -b cookies (a Cookie header);
//   - data: -d/--data/--data-ascii/--data-binary/--data-raw,
//     --data-urlencode and --json, joined with "&" except that a --json
//     piece follows the one before it directly; -G moves the data into the
//     query, before any fragment, and --url-query adds to the query as
//     --data-urlencode does, a "+"-prefixed value as it is;
//   - -F/--form-string: a multipart body with a fixed boundary;
//   - headers that options add unless -H gives or removes them, the last
//     use of an option counting, after the command's own -H headers:
//     -A/--user-agent and -e/--referer (without ";auto"; an empty value
//     sends none), -u user:password (Basic, of the login's UTF-8 bytes),
//     --oauth2-bearer (Bearer), -r/--range (Range: bytes=…, a number alone
//     taking the "-" curl adds), --json's Content-Type and Accept, then the
//     Content-Type that data or a form brings and the Content-Length of a
//     body: its size in UTF-8 bytes, or in the core's bytes when the
//     Content-Type's charset is gbk, gb2312 or gb18030. A form's boundary is
//     added to a Content-Type that -H gives, as curl does. A GET under -G has
//     no body and no Content-Length.
// A body that holds a NUL byte ($'\x00' writes one) is no text: it is kept
// as the bytes curl sends, with binaryBody set.
// Options that change nothing sent are accepted: output, verbosity,
// tracing, TLS and certificates, proxies, resolving, timeouts, retries,
// redirects, rate limits and the HTTP version; --compressed adds nothing,
// since the Accept-Encoding curl sends depends on how it was built.
// Throws RequestError for a text that does not split into arguments, an
// option not read here (named in the message), one whose effect the text
// does not say (a file sent or read, .netrc, --next, an authentication that
// answers the server: named, with the reason), a cookie file, "@file" data
// (except under --data-raw, where it is text), a form part from a file, a
// user without a password, both data and form parts, a body with -I or -r,
// or no URL or a second one.
[[nodiscard]] Request readCurlCommand(std::string_view text);

}  // namespace quorrel
