#include "request/request_items.h"

#include "request/header_parameters.h"
#include "request/header_text.h"
#include "request/json_leaves.h"
#include "request/multipart_parts.h"

#include <optional>

namespace quorrel {
namespace {

// The position where the authority of an absolute target starts (after its
// "scheme://"), or npos for a target of another form.
std::size_t authorityStart(std::string_view target)
{
    const std::size_t schemeEnd = target.find("://");
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos || target.find_first_of("/?#") < schemeEnd) {
        return std::string_view::npos;
    }
    return schemeEnd + 3;
}

std::string_view headerValue(const Request& request, std::string_view name)
{
    const HeaderLine* header = findHeader(request.headers, name);
    return header == nullptr ? std::string_view() : std::string_view(header->value);
}

Text contentType(const Request& request)
{
    return headerValueType(headerValue(request, "Content-Type"));
}

}  // namespace

std::vector<NamedItem> requestLineItems(const Request& request)
{
    std::string_view target = request.target;
    target = target.substr(0, target.find_first_of("?#"));
    std::string_view host;
    if (const std::size_t start = authorityStart(target); start != std::string_view::npos) {
        const std::size_t pathStart = target.find('/', start);
        host = target.substr(start, pathStart == std::string_view::npos ? pathStart : pathStart - start);
        target = pathStart == std::string_view::npos ? std::string_view() : target.substr(pathStart);
    } else {
        host = findHeader(request.headers, "Host") != nullptr ? headerValue(request, "Host")
                                                              : headerValue(request, ":authority");
    }
    return {{"method", request.method}, {"host", Text(host)}, {"path", target.empty() ? "/" : Text(target)}};
}

std::string_view queryText(const Request& request)
{
    const std::string_view target = request.target;
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) {
        return {};
    }
    const std::string_view query = target.substr(question + 1);
    return query.substr(0, query.find('#'));
}

bool hasFormBody(const Request& request)
{
    return findHeader(request.headers, "Content-Type") == nullptr ||
           contentType(request) == "application/x-www-form-urlencoded";
}

std::vector<NamedItem> bodyItems(const Request& request)
{
    if (request.body.empty()) {
        return {};
    }
    const Text type = contentType(request);
    std::optional<std::vector<NamedItem>> items;
    if (type == "multipart/form-data") {
        if (const std::optional<Text> boundary = headerParameter(headerValue(request, "Content-Type"), "boundary")) {
            items = multipartParts(request.body, *boundary);
        }
    } else if (type == "application/json" || (type.ends_with("+json") && type.find('/') != Text::npos)) {
        items = jsonLeaves(request.body);
    }
    if (!items) {
        return {{"(body)", request.body}};
    }
    return std::move(*items);
}

std::vector<NamedItem> cookieItems(const Request& request)
{
    std::vector<NamedItem> cookies;
    for (const HeaderLine& header : request.headers) {
        if (!sameHeaderName(header.name, "Cookie")) {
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
        if (header.name.starts_with(':') || sameHeaderName(header.name, "Host") ||
            sameHeaderName(header.name, "Cookie")) {
            continue;
        }
        headers.push_back({headerItemName(header.name), Text(trimmedOfSpacesAndTabs(header.value))});
    }
    return headers;
}

}  // namespace quorrel
