/*
 * Lower-cases, trims and compares header text. It steps by characterWidthOrOne, so that only bytes
 * standing alone are treated as ASCII letters and a byte inside a wider character is kept or
 * compared exactly.
 */
#include "request/header_text.h"

#include "core/character_step.h"

#include <algorithm>

namespace quorrel {
namespace {

char asciiLower(char c)
{
    // Only 'A' to 'Z' change; every other byte is returned as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

Text asciiLowerCase(std::string_view text)
{
    Text lower(text);
    for (std::size_t pos = 0; pos < lower.size();) {
        const std::size_t width = characterWidthOrOne(lower, pos);
        if (width == 1) {
            lower[pos] = asciiLower(lower[pos]);
        }
        pos += width;
    }
    return lower;
}

std::string_view trimmedOfSpacesAndTabs(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    // Here find_last_not_of cannot be npos, because `start` exists. For " a ", start is 1 and last
    // is 1, giving length 1.
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are checked first, so that b[pos] stays in range while widths are measured on `a`
    // alone.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t pos = 0; pos < a.size();) {
        const std::size_t width = characterWidthOrOne(a, pos);
        // A wider character must match byte for byte.
        if (width == 1 ? asciiLower(a[pos]) != asciiLower(b[pos]) : a.substr(pos, width) != b.substr(pos, width)) {
            return false;
        }
        pos += width;
    }
    return true;
}

const HeaderLine* findHeader(const std::vector<HeaderLine>& headers, std::string_view name)
{
    const auto found =
        std::ranges::find_if(headers, [&](const HeaderLine& h) { return equalIgnoringAsciiCase(h.name, name); });
    // The pointer points into `headers` and is valid only while the vector is unchanged.
    return found == headers.end() ? nullptr : &*found;
}

}  // namespace quorrel
