// Whole HTTP requests as captures give them: a raw request as a proxy shows
// it, a "Copy as cURL" command (bash or cmd), a HAR file, a Burp Suite items
// file or a Charles session, read into one Request of the core's bytes.
#pragma once

#include "core/text_primitives.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// One header line, its name as written and its value trimmed of spaces and
// tabs at both ends. Pseudo-headers keep their colon: ":authority".
struct HeaderLine {
    Text name;
    Text value;
};

// A request as it was sent, as the core's bytes (GB18030).
struct Request {
    Text method;
    // The request target as written: origin-form "/p?q" or absolute-form
    // "https://host/p?q".
    Text target;
    // Every header line in order, Host, Cookie and pseudo-headers included.
    std::vector<HeaderLine> headers;
    // The body as the core's bytes; with binaryBody, the bytes as they were
    // sent, which are no text in the charset they came in (they hold a NUL
    // byte, or bytes that charset cannot read).
    Text body;
    bool binaryBody = false;
};

// A text that is not a request of the shape it was read as. `line` is the
// 1-based line where reading stopped, 0 where no line applies; the message
// says what was expected there, without the line, in UTF-8 (what it quotes
// of a request is converted from the core's bytes).
class RequestError : public std::runtime_error {
public:
    RequestError(std::size_t line, const std::string& expected) : std::runtime_error(expected), line_(line) {}

    [[nodiscard]] std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// A recording of several requests read without an entry number: the
// message says how many there are, and `count` lets a front end say how
// to choose one.
class SeveralRequestsError : public RequestError {
public:
    explicit SeveralRequestsError(std::size_t count)
        : RequestError(0, "expected one request, found " + std::to_string(count)), count_(count)
    {
    }

    [[nodiscard]] std::size_t count() const { return count_; }

private:
    std::size_t count_;
};

// The mark that some programs write before UTF-8 text.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// The shapes a request is read from.
enum class RequestShape { Raw, Curl, Har, BurpItems, CharlesSession };

// The shape of `text`, read from its start after a byte order mark and white
// space: "{" is a HAR file, "<" a Burp Suite items file, "[" a Charles
// session, "curl" followed by white space a cURL command, anything else a
// raw request. Only ASCII is looked at, so the text may be UTF-8 or GB18030.
[[nodiscard]] RequestShape requestShape(std::string_view text);

}  // namespace quorrel
