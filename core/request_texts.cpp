/*
 * Reads and writes the texts a request carries. percentDecoded and percentEncoded turn escapes
 * back and forth, while the target functions cut a URL by finding "://", "/", "?" and "#" byte by
 * byte. authorityStart decides, for both targetAuthority and targetAfterAuthority, whether a
 * target has an authority at all. Every view returned points into the argument.
 */
#include "core/request_texts.h"

namespace quorrel {
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
            continue;
        }
        // Both digits are checked before either is used, so a "%" with fewer than two bytes after
        // it, or a non-digit among them, is copied as it is; "%%41" copies the first "%" and then
        // decodes "%41" to "A".
        if (c == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            // Skips the two digits; the loop's ++i then steps past the second.
            i += 2;
            continue;
        }
        decoded += c;
    }
    return decoded;
}

std::string percentEncoded(std::string_view text, std::string_view kept, bool spaceAsPlus)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A NUL byte is always escaped, even when `kept` holds one.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            (byte != 0 && kept.find(c) != std::string_view::npos)) {
            encoded += c;
        } else if (byte == ' ' && spaceAsPlus) {
            encoded += '+';
        } else {
            // The high and low four bits pick the two digits: a space, 0x20, gives "%20".
            encoded.append({'%', hex[byte >> 4], hex[byte & 0xF]});
        }
    }
    return encoded;
}

namespace {

// Where the authority of an absolute URL begins, after "scheme://"; npos
// for a target with none.
std::size_t authorityStart(std::string_view target)
{
    const std::size_t schemeEnd = target.find("://");
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos || target.find_first_of("/?#") < schemeEnd) {
        return std::string_view::npos;
    }
    return schemeEnd + 3;
}

}  // namespace

std::string_view targetAuthority(std::string_view target)
{
    const std::size_t start = authorityStart(target);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::string_view authority = target.substr(start);
    return authority.substr(0, authority.find_first_of("/?#"));
}

std::string_view targetAfterAuthority(std::string_view target)
{
    const std::size_t start = authorityStart(target);
    if (start == std::string_view::npos) {
        return target;
    }
    const std::size_t end = target.find_first_of("/?#", start);
    return end == std::string_view::npos ? std::string_view() : target.substr(end);
}

std::string_view targetQuery(std::string_view target)
{
    // The fragment is cut off first so that a "?" after "#" is not taken for the start of the
    // query.
    target = target.substr(0, target.find('#'));
    const std::size_t question = target.find('?');
    return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

std::string_view urlQuery(std::string_view url)
{
    const std::string_view beforeFragment = url.substr(0, url.find('#'));
    // With no "?" the text counts as a parameter string itself, so "a=1#x" gives "a=1".
    return beforeFragment.find('?') == std::string_view::npos ? beforeFragment : targetQuery(url);
}

}  // namespace quorrel
