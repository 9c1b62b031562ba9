/*
 * Sorts a capture into one of five request shapes by its first meaningful byte, after skipping a
 * UTF-8 byte order mark and any leading white space.
 */
#include "request/request.h"

namespace quorrel {

RequestShape requestShape(std::string_view text)
{
    if (text.starts_with(utf8ByteOrderMark)) {
        text.remove_prefix(utf8ByteOrderMark.size());
    }
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return RequestShape::Raw;
    }
    text.remove_prefix(start);
    switch (text.front()) {
        case '{':
            return RequestShape::Har;
        case '<':
            return RequestShape::BurpItems;
        case '[':
            return RequestShape::CharlesSession;
        default:
            break;
    }
    // "curl" counts only when white space follows it, so text that is just "curl", or a raw line
    // such as "curlx /p HTTP/1.1", stays Raw.
    if (text.starts_with("curl") && text.size() > 4 &&
        (text[4] == ' ' || text[4] == '\t' || text[4] == '\r' || text[4] == '\n')) {
        return RequestShape::Curl;
    }
    return RequestShape::Raw;
}

}  // namespace quorrel
