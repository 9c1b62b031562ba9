/*
 * Builds the key that matches requests across two recordings of one flow. requestKey walks the
 * path segment by segment and writes each id segment as "{id}". It can put the lowered authority
 * first and append the GraphQL operation name taken by graphQlOperationName. isStaticResource
 * decides whether a request asks for an asset, going by resource type or by path ending. Every
 * character test here is ASCII only.
 */
#include "request/request_key.h"

#include "core/request_texts.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>

namespace quorrel {
namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHexDigit(char c)
{
    return hexDigitValue(c) >= 0;
}

bool isBase64UrlCharacter(char c)
{
    return isAsciiDigit(c) || isAsciiLetter(c) || c == '-' || c == '_';
}

// 8-4-4-4-12 hex digits.
bool isUuid(std::string_view segment)
{
    // In a 36-character UUID, the dashes sit at offsets 8, 13, 18 and 23, which is the 8-4-4-4-12
    // grouping; every other position must be a hex digit.
    static constexpr std::array<std::size_t, 4> dashes = {8, 13, 18, 23};
    if (segment.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const bool dash = std::find(dashes.begin(), dashes.end(), i) != dashes.end();
        if (dash ? segment[i] != '-' : !isHexDigit(segment[i])) {
            return false;
        }
    }
    return true;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view ending)
{
    // Only the text side is lowered, so endings must be given in lower case; a path ending ".PNG"
    // matches ".png".
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char t) { return e == asciiLower(t); });
}

// The path of a URL or target, without its query and fragment.
std::string_view urlPath(std::string_view url)
{
    const std::string_view path = targetAfterAuthority(url);
    return path.substr(0, path.find_first_of("?#"));
}

}  // namespace

bool isIdSegment(std::string_view segment)
{
    if (segment.empty()) {
        return false;
    }
    if (std::all_of(segment.begin(), segment.end(), isAsciiDigit)) {
        return true;
    }
    // The eight-character floor keeps short hex-looking words such as "cafe" or "added" from being
    // taken as ids.
    if (segment.size() >= 8 && std::all_of(segment.begin(), segment.end(), isHexDigit)) {
        return true;
    }
    if (isUuid(segment)) {
        return true;
    }
    // Requiring both a digit and a letter keeps long plain words and long digit-free slugs out,
    // while tokens that mix the two still count.
    return segment.size() >= 16 && std::all_of(segment.begin(), segment.end(), isBase64UrlCharacter) &&
           std::any_of(segment.begin(), segment.end(), isAsciiDigit) &&
           std::any_of(segment.begin(), segment.end(), isAsciiLetter);
}

std::string requestKey(std::string_view method, std::string_view url, std::string_view operationName, bool host)
{
    std::string key(method);
    key += ' ';
    if (host) {
        const std::string_view authority = targetAuthority(url);
        std::transform(authority.begin(), authority.end(), std::back_inserter(key), asciiLower);
    }
    std::string_view path = urlPath(url);
    if (path.empty()) {
        key += '/';
    }
    // A leading "/" yields an empty first segment that writes nothing. "/users/42" gives "", then
    // "users", then "42", for the key path "/users/{id}".
    while (!path.empty()) {
        const std::size_t end = path.find('/');
        const std::string_view segment = path.substr(0, end);
        key += isIdSegment(segment) ? std::string_view("{id}") : segment;
        if (end == std::string_view::npos) {
            break;
        }
        key += '/';
        path.remove_prefix(end + 1);
    }
    if (!operationName.empty()) {
        key += ' ';
        key += operationName;
    }
    return key;
}

std::string graphQlOperationName(std::string_view body)
{
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    // A parse error, a top level that is not an object, or an operationName that is not a string
    // all give "", which requestKey then leaves off.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("operationName") ||
        !document["operationName"].IsString()) {
        return {};
    }
    const rapidjson::Value& name = document["operationName"];
    // The length is passed along, so a name holding a NUL byte keeps all its bytes.
    return {name.GetString(), name.GetStringLength()};
}

bool isStaticResource(std::string_view url, std::string_view resourceType)
{
    static constexpr std::array<std::string_view, 5> staticTypes = {"image", "font", "stylesheet", "script", "media"};
    static constexpr std::array<std::string_view, 18> staticEndings = {
        ".js",   ".mjs", ".css",  ".map",   ".png", ".jpg", ".jpeg", ".gif",  ".svg",
        ".webp", ".ico", ".woff", ".woff2", ".ttf", ".otf", ".mp4",  ".webm", ".mp3"};
    // A non-empty resource type decides on its own, and the path ending is checked only when there
    // is none. So "document" with a ".js" path is not static.
    if (!resourceType.empty()) {
        return std::find(staticTypes.begin(), staticTypes.end(), resourceType) != staticTypes.end();
    }
    const std::string_view path = urlPath(url);
    return std::any_of(staticEndings.begin(), staticEndings.end(),
                       [path](std::string_view ending) { return endsWithIgnoringAsciiCase(path, ending); });
}

}  // namespace quorrel
