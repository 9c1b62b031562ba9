/*
 * Cuts one request into the named items that each comparison section pairs: the request line,
 * query or form parameters, cookies, headers and body. The body first goes through decodedBody.
 * Then bodyKind picks how to cut it, from the Content-Type and a look at the bytes. Whenever that
 * cut fails, bodyItems falls back to a single "(body)" item.
 */
#include "request/request_items.h"

#include "core/request_texts.h"
#include "request/content_coding.h"
#include "request/header_parameters.h"
#include "request/header_text.h"
#include "request/json_leaves.h"
#include "request/multipart_parts.h"
#include "request/sent_body.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quorrel {
namespace {

// An absent header gives the empty view; where absence matters, as for sniffing, bodyKind checks
// for the header separately.
std::string_view headerValue(const Request& request, std::string_view name)
{
    const HeaderLine* header = findHeader(request.headers, name);
    return header == nullptr ? std::string_view() : std::string_view(header->value);
}

Text contentType(const Request& request)
{
    return headerValueType(headerValue(request, "Content-Type"));
}

// Whether `body` is a JSON object or array.
bool isJsonObjectOrArray(std::string_view body)
{
    // Only a body starting with an object or an array counts, so a bare JSON value such as "42" is
    // never JSON here; the full parse must also succeed.
    const std::size_t start = body.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && (body[start] == '{' || body[start] == '[') &&
           jsonLeaves(body).has_value();
}

// Whether `body` reads as "name=value" items cut at `filterText`: an item
// holds "=", and no byte is a control character.
bool isParameterString(std::string_view body, std::string_view filterText)
{
    // Any byte below 0x20, or 0x7F, rejects the body, so a body with line breaks is never sniffed
    // as a form.
    const bool control = std::ranges::any_of(body, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control) {
        return false;
    }
    bool named = false;
    forEachPiece(body, filterText, [&named](std::string_view piece) {
        // Returning false stops the walk at the first piece that holds "=". For "abc&d=1", named
        // is false after "abc" and true after "d=1".
        named = piece.find('=') != std::string_view::npos;
        return !named;
    });
    return named;
}

// What a row shows of a body that is no text: its size in bytes, with
// thousands separated by ",", and its first 16 bytes in hex, then "…" when
// there are more:
//   bytes 00 01 -> "2 bytes: 00 01"
//   1,234 bytes 1F 8B 08 00 … -> "1,234 bytes: 1f 8b 08 00" and 12 more bytes in hex, then " …"
Text binaryBodySummary(std::string_view bytes)
{
    const std::string digits = std::to_string(bytes.size());
    Text summary;
    // A comma goes before each digit that has a multiple of three digits after it. For "1234", i=1
    // leaves 3 digits, giving "1,234".
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            summary += ',';
        }
        summary += digits[i];
    }
    summary += bytes.size() == 1 ? " byte:" : " bytes:";
    static constexpr char hex[] = "0123456789abcdef";
    constexpr std::size_t shownBytes = 16;
    // Each shown byte becomes a space and two lowercase hex digits, high nibble first: 0x1F gives
    // " 1f".
    for (std::size_t i = 0; i < std::min(bytes.size(), shownBytes); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        summary.append({' ', hex[byte >> 4], hex[byte & 0xF]});
    }
    if (bytes.size() > shownBytes) {
        summary += " \xA1\xAD";
    }
    return summary;
}

}  // namespace

std::vector<NamedItem> requestLineItems(const Request& request)
{
    std::string_view host = targetAuthority(request.target);
    std::string_view target = targetAfterAuthority(request.target);
    target = target.substr(0, target.find_first_of("?#"));
    // The Host value is read only once the header is known to exist, so an empty Host still
    // replaces the target's authority.
    if (findHeader(request.headers, "Host") != nullptr) {
        host = headerValue(request, "Host");
    } else if (findHeader(request.headers, ":authority") != nullptr) {
        host = headerValue(request, ":authority");
    }
    const bool missing = request.method.empty() && request.target.empty();
    return {
        {"method", request.method}, {"host", Text(host)}, {"path", target.empty() && !missing ? "/" : Text(target)}};
}

std::vector<NamedItem> parameterItems(std::string_view text, std::string_view filterText)
{
    std::vector<NamedItem> items;
    forEachPiece(text, filterText, [&items](std::string_view piece) {
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            // With no "=", substr(0, npos) takes the whole piece as the name and the value is
            // empty, so "c" gives (c, ""). "b=x=y" splits at its first "=" into (b, x=y).
            items.push_back({Text(piece.substr(0, equals)),
                             equals == std::string_view::npos ? Text() : Text(piece.substr(equals + 1))});
        }
        return true;
    });
    return items;
}

SentBody decodedBody(const Request& request)
{
    if (const HeaderLine* coding = findHeader(request.headers, "Content-Encoding")) {
        // Only a successful decoding is reread in the declared charset. An unknown coding or bytes
        // that fail to decompress leave the stored body and its binary flag as they were.
        if (const std::optional<std::string> decoded = contentDecoded(request.body, coding->value)) {
            return sentBody(*decoded, declaredCharset(request.headers));
        }
    }
    return {request.body, request.binaryBody};
}

BodyKind bodyKind(const Request& request, std::string_view body, std::string_view filterText)
{
    if (body.empty()) {
        return BodyKind::Empty;
    }
    const Text type = contentType(request);
    // This checks whether a Content-Type line exists at all, separately from its type, so only a
    // request with no such line is sniffed as untyped.
    const bool hasType = findHeader(request.headers, "Content-Type") != nullptr;
    if (type == "multipart/form-data") {
        return BodyKind::Multipart;
    }
    if (type == "application/json" || (type.ends_with("+json") && type.find('/') != Text::npos)) {
        return BodyKind::Json;
    }
    const bool sniffed = !hasType || type == "text/plain" || type == "application/octet-stream";
    // A form-typed body that parses as a JSON object or array is taken as JSON first, so {"a":1}
    // sent as urlencoded gives JSON leaves.
    if ((sniffed || type == "application/x-www-form-urlencoded") && isJsonObjectOrArray(body)) {
        return BodyKind::Json;
    }
    if (type == "application/x-www-form-urlencoded" || (sniffed && isParameterString(body, filterText))) {
        return BodyKind::Form;
    }
    return BodyKind::Whole;
}

std::vector<NamedItem> bodyItems(const Request& request, std::string_view filterText, BodyKind& kind)
{
    const SentBody body = decodedBody(request);
    // A body that is no text is never sniffed or parsed; it goes straight to the single "(body)"
    // item.
    kind = body.binary ? BodyKind::Whole : bodyKind(request, body.bytes, filterText);
    std::optional<std::vector<NamedItem>> items;
    switch (kind) {
        case BodyKind::Empty:
            return {};
        case BodyKind::Form:
            return parameterItems(body.bytes, filterText);
        case BodyKind::Multipart:
            if (const std::optional<Text> boundary =
                    headerParameter(headerValue(request, "Content-Type"), "boundary")) {
                items = multipartParts(body.bytes, *boundary);
            }
            break;
        case BodyKind::Json:
            items = jsonLeaves(body.bytes);
            break;
        case BodyKind::Whole:
            break;
    }
    // Several cases leave items empty and fall through to Whole: a multipart body without a
    // boundary, or parts or JSON that do not parse. Kind is then reset, so compareRequests sees
    // Whole.
    if (items) {
        return std::move(*items);
    }
    kind = BodyKind::Whole;
    if (body.binary) {
        return {{"(body)", body.bytes, binaryBodySummary(body.bytes)}};
    }
    return {{"(body)", body.bytes}};
}

std::vector<NamedItem> cookieItems(const Request& request)
{
    std::vector<NamedItem> cookies;
    for (const HeaderLine& header : request.headers) {
        // Cookie lines match without regard to ASCII case, and each line is cut on its own, so
        // several lines add their pieces in order.
        if (!equalIgnoringAsciiCase(header.name, "Cookie")) {
            continue;
        }
        forEachPiece(header.value, ";", [&cookies](std::string_view piece) {
            piece = trimmedOfSpacesAndTabs(piece);
            if (!piece.empty()) {
                const std::size_t equals = piece.find('=');
                cookies.push_back({Text(piece.substr(0, equals)),
                                   equals == std::string_view::npos ? Text() : Text(piece.substr(equals + 1))});
            }
            return true;
        });
    }
    return cookies;
}

Text headerItemName(std::string_view name)
{
    return asciiLowerCase(name);
}

std::vector<NamedItem> headerItems(const Request& request)
{
    std::vector<NamedItem> headers;
    for (const HeaderLine& header : request.headers) {
        // Host feeds the request section and Cookie feeds the cookie section; every pseudo-header
        // is left out, :authority included.
        if (header.name.starts_with(':') || equalIgnoringAsciiCase(header.name, "Host") ||
            equalIgnoringAsciiCase(header.name, "Cookie")) {
            continue;
        }
        headers.push_back({headerItemName(header.name), Text(trimmedOfSpacesAndTabs(header.value))});
    }
    return headers;
}

}  // namespace quorrel
