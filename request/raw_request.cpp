#include "request/raw_request.h"

#include "gb18030/utf8_text.h"
#include "request/header_text.h"
#include "request/line_reader.h"
#include "request/sent_body.h"

#include <charconv>
#include <optional>

namespace quorrel {
namespace {

constexpr const char* expectedRequestLine = "expected a request line \"METHOD target HTTP/1.1\"";
constexpr const char* expectedHeaderLine = "expected a header line \"Name: value\"";

bool isHttpVersion(std::string_view word)
{
    return word == "HTTP/1.0" || word == "HTTP/1.1" || word == "HTTP/2" || word == "HTTP/2.0";
}

// Reads "METHOD SP target SP version" into `request`, the target being
// all between the first and the last space; false when the line is not in
// that shape.
bool readRequestLine(std::string_view line, Request& request)
{
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    if (firstSpace == 0 || firstSpace == std::string_view::npos || lastSpace == firstSpace) {
        return false;
    }
    const std::string_view target = trimmedOfSpacesAndTabs(line.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    if (target.empty() || !isHttpVersion(line.substr(lastSpace + 1))) {
        return false;
    }
    request.method = line.substr(0, firstSpace);
    request.target = target;
    return true;
}

// The header of `line` "Name: value"; a pseudo-header's name keeps its
// leading colon.
std::optional<HeaderLine> headerLine(std::string_view line)
{
    const std::size_t colon = line.find(':', line.starts_with(':') ? 1 : 0);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = line.substr(0, colon);
    if (name.empty() || name == ":" || name.find_first_of(" \t") != std::string_view::npos) {
        return std::nullopt;
    }
    return HeaderLine{Text(name), Text(trimmedOfSpacesAndTabs(line.substr(colon + 1)))};
}

// The payload of a chunked body: chunks of a hexadecimal size line (with any
// extensions after ";"), the bytes and a line ending, up to the chunk of
// size 0, after which come only trailers. nullopt when `body` is not so.
std::optional<Text> dechunked(std::string_view body)
{
    Text payload;
    for (;;) {
        if (body.find('\n') == std::string_view::npos) {
            return std::nullopt;
        }
        LineReader lines(body);
        std::string_view sizeLine = lines.next();
        body = lines.rest();
        sizeLine = trimmedOfSpacesAndTabs(sizeLine.substr(0, sizeLine.find(';')));
        std::size_t size = 0;
        const auto [end, error] = std::from_chars(sizeLine.data(), sizeLine.data() + sizeLine.size(), size, 16);
        if (sizeLine.empty() || error != std::errc() || end != sizeLine.data() + sizeLine.size()) {
            return std::nullopt;
        }
        if (size == 0) {
            return payload;
        }
        if (size > body.size()) {
            return std::nullopt;
        }
        payload.append(body.substr(0, size));
        body.remove_prefix(size);
        const std::size_t ending = lineEndingWidthAt(body, 0);
        if (ending == 0) {
            return std::nullopt;
        }
        body.remove_prefix(ending);
    }
}

// The body's length as a Content-Length value gives it, when it is a
// plain decimal number.
std::optional<std::size_t> contentLength(const std::vector<HeaderLine>& headers)
{
    const HeaderLine* const header = findHeader(headers, "Content-Length");
    if (header == nullptr) {
        return std::nullopt;
    }
    const std::string_view value = header->value;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return length;
}

bool isChunked(const std::vector<HeaderLine>& headers)
{
    const HeaderLine* const header = findHeader(headers, "Transfer-Encoding");
    if (header == nullptr) {
        return false;
    }
    const std::string_view value = header->value;
    const std::size_t lastComma = value.rfind(',');
    return equalIgnoringAsciiCase(
        trimmedOfSpacesAndTabs(lastComma == std::string_view::npos ? value : value.substr(lastComma + 1)), "chunked");
}

// The body's bytes from `rest`, what follows the empty line, in `charset`:
// de-chunked, or as long as Content-Length says, or all of it less one final
// line ending.
std::string_view bodyBytes(std::string_view rest, const std::vector<HeaderLine>& headers, std::string& dechunkedBody)
{
    if (isChunked(headers)) {
        if (std::optional<Text> payload = dechunked(rest)) {
            dechunkedBody = std::move(*payload);
            return dechunkedBody;
        }
    }
    if (const std::optional<std::size_t> length = contentLength(headers); length && *length <= rest.size()) {
        return rest.substr(0, *length);
    }
    if (rest.ends_with("\r\n")) {
        rest.remove_suffix(2);
    } else if (rest.ends_with('\n')) {
        rest.remove_suffix(1);
    }
    return rest;
}

// Sets the body of `request` from `rest`, in `charset`. A text of UTF-8 whose
// Content-Type names a GB charset counts Content-Length in the bytes that
// were sent, so it is measured in GB18030.
void readBody(std::string_view rest, Charset charset, Request& request)
{
    std::string converted;
    if (charset == Charset::Utf8 && declaredCharset(request.headers) == Charset::Gb18030 &&
        rest.find('\0') == std::string_view::npos && firstInvalidUtf8Offset(rest) == std::string_view::npos) {
        converted = gb18030FromUtf8(rest);
        rest = converted;
        charset = Charset::Gb18030;
    }
    std::string dechunkedBody;
    setSentBody(request, bodyBytes(rest, request.headers, dechunkedBody), charset);
}

// `line` of the head in `charset` as the core's bytes; throws RequestError
// naming `lineNumber` for a NUL byte or a byte that is no UTF-8.
Text headLine(std::string_view line, Charset charset, std::size_t lineNumber)
{
    if (line.find('\0') != std::string_view::npos) {
        throw RequestError(lineNumber, "expected a line of text, found a NUL byte");
    }
    if (charset == Charset::Gb18030) {
        return Text(line);
    }
    if (firstInvalidUtf8Offset(line) != std::string_view::npos) {
        throw RequestError(lineNumber, "expected a line of UTF-8 text, found a byte that is no part of a character");
    }
    return gb18030FromUtf8(line);
}

// The request line that :method and :path give a request shown without
// one; false when either is missing.
bool takeRequestLineFromPseudoHeaders(Request& request)
{
    const HeaderLine* const method = findHeader(request.headers, ":method");
    const HeaderLine* const path = findHeader(request.headers, ":path");
    if (method == nullptr || path == nullptr || method->value.empty() || path->value.empty()) {
        return false;
    }
    request.method = method->value;
    request.target = path->value;
    return true;
}

}  // namespace

Request readRawRequest(std::string_view text, Charset charset)
{
    LineReader lines(text);
    Text line;
    do {
        line = headLine(lines.next(), charset, lines.lineNumber());
    } while (trimmedOfSpacesAndTabs(line).empty() && !lines.atEnd());
    const std::size_t firstLine = lines.lineNumber();

    Request request;
    line = trimmedOfSpacesAndTabs(line);
    const bool pseudoHeadersOnly = line.starts_with(':');
    if (!pseudoHeadersOnly && !readRequestLine(line, request)) {
        throw RequestError(firstLine, expectedRequestLine);
    }
    if (!pseudoHeadersOnly) {
        line = lines.atEnd() ? Text() : headLine(lines.next(), charset, lines.lineNumber());
    }
    while (!line.empty()) {
        if (line.front() == ' ' || line.front() == '\t') {
            if (request.headers.empty()) {
                throw RequestError(lines.lineNumber(), expectedHeaderLine);
            }
            const std::string_view more = trimmedOfSpacesAndTabs(line);
            Text& value = request.headers.back().value;
            if (!more.empty()) {
                value.append(value.empty() ? "" : " ").append(more);
            }
        } else if (std::optional<HeaderLine> header = headerLine(line)) {
            request.headers.push_back(std::move(*header));
        } else {
            throw RequestError(lines.lineNumber(), expectedHeaderLine);
        }
        if (lines.atEnd()) {
            break;
        }
        line = headLine(lines.next(), charset, lines.lineNumber());
    }
    if (pseudoHeadersOnly && !takeRequestLineFromPseudoHeaders(request)) {
        throw RequestError(firstLine,
                           "expected a request line \"METHOD target HTTP/1.1\" or the pseudo-headers "
                           ":method and :path");
    }
    readBody(lines.rest(), charset, request);
    return request;
}

}  // namespace quorrel
