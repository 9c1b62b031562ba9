// What a request of a recording is known by when two recordings of one flow
// are lined up: its method, its path with the ids in it made alike, and
// which GraphQL operation it asks for.
#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Whether a path segment is an id, a value that differs from one run of a
// flow to the next: all ASCII digits; 8 or more hex digits; a UUID
// (8-4-4-4-12 hex digits); or 16 or more characters of base64url
// (A-Z a-z 0-9 - _) holding both a digit and a letter. The empty segment
// is none:
//   "42" -> true    "5f3a9c0e" -> true    "notification-settings" -> false
//   "dGhpcy1pcy1hLXQwa2Vu" -> true    "v2" -> false
[[nodiscard]] bool isIdSegment(std::string_view segment);

// The key of a request whose method is `method` and whose URL or target is
// `url`: the method, a space and the path (up to "?" or "#", "/" when
// empty) with each id segment written "{id}"; then, where `operationName`
// is not empty, a space and it. With `host`, the URL's authority in ASCII
// lower case comes before the path, port and all:
//   ("GET", "https://a.test/users/42/posts?page=2", "", false) -> "GET /users/{id}/posts"
//   ("POST", "https://A.test:8443/graphql", "GetUser", true) -> "POST a.test:8443/graphql GetUser"
[[nodiscard]] std::string requestKey(std::string_view method, std::string_view url, std::string_view operationName,
                                     bool host);

// The operationName member of `body`, a JSON object at its top level, as a
// GraphQL request names the operation it asks for; "" for a body that is
// no JSON object or has no such string member:
//   {"operationName":"GetUser","query":"…"} -> "GetUser"    [{"operationName":"A"}] -> ""
[[nodiscard]] std::string graphQlOperationName(std::string_view body);

// Whether a request whose URL or target is `url` asks for a static
// resource: `resourceType` (as a HAR entry's _resourceType gives it) is
// image, font, stylesheet, script or media, or, where it is empty, the path
// ends in .js .mjs .css .map .png .jpg .jpeg .gif .svg .webp .ico .woff
// .woff2 .ttf .otf .mp4 .webm or .mp3, in any ASCII case.
[[nodiscard]] bool isStaticResource(std::string_view url, std::string_view resourceType);

}  // namespace quorrel
