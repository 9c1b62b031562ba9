// Reading a raw HTTP request, as capture proxies and browsers show one.
#pragma once

#include "gb18030/charset.h"
#include "request/request.h"

#include <string_view>

namespace quorrel {

// Reads `text`, written in `charset`, as a request line ("METHOD SP target
// SP HTTP/1.0|1.1|2|2.0"), header lines, an empty line and the body, and
// gives the request line and headers as the core's bytes and the body as
// setSentBody does (sent_body.h): a body that is no text is kept as its
// bytes, and only a NUL byte or, in UTF-8, a byte that is no part of a
// character in the request line or a header refuses the request. It is
// lenient where pastes and tools differ from the protocol, each by name:
//   - targets typed by hand: the target is all between the request line's
//     first and last space, spaces inside it included;
//   - line endings: CRLF or LF, mixed; blank lines and spaces before the
//     request line are skipped;
//   - HTTP/2 as shown: pseudo-header lines (":authority: h") are headers,
//     and without a request line, :method, :authority and :path give it;
//   - folded headers: a line that starts with a space or tab continues the
//     header before it, joined with one space;
//   - body length: Content-Length when it is no larger than what follows
//     the empty line, else all that follows less one final line ending;
//     Content-Length counts the bytes as they were sent, so a UTF-8 text
//     whose Content-Type names charset gbk, gb2312 or gb18030 is counted
//     in GB18030;
//   - chunked: with Transfer-Encoding: chunked (its last coding) and a
//     well-formed chunked body (hex sizes, extensions and trailers allowed,
//     CRLF or LF), the body is de-chunked; a malformed one is read as if
//     it were not chunked.
// Throws RequestError naming the line and what was expected there.
[[nodiscard]] Request readRawRequest(std::string_view text, Charset charset);

}  // namespace quorrel
