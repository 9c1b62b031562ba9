#include "request/header_text.h"

#include <algorithm>

namespace quorrel {

std::string_view trimmedOfSpacesAndTabs(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

bool sameHeaderName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

const HeaderLine* findHeader(const std::vector<HeaderLine>& headers, std::string_view name)
{
    const auto found = std::ranges::find_if(headers, [&](const HeaderLine& h) { return sameHeaderName(h.name, name); });
    return found == headers.end() ? nullptr : &*found;
}

}  // namespace quorrel
