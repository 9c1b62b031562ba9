/*
 * Walks the text character by character from 0, trying the needle only at character starts, and
 * stops when fewer bytes remain than the needle has.
 */
#include "core/text_primitives.h"

namespace quorrel {

std::size_t findAtCharacterStart(std::string_view text, std::string_view needle)
{
    if (needle.empty()) {
        return 0;
    }
    const std::size_t n = text.size();
    const std::size_t m = needle.size();
    const char needleStart = needle[0];
    std::size_t pos = 0;
    for (;;) {
        pos += asciiRunWithout(text, pos, needleStart);
        if (n - pos < m) {
            return std::string_view::npos;
        }
        if (text[pos] == needleStart && text.compare(pos, m, needle) == 0) {
            return pos;
        }
        const std::size_t width = characterWidth(text, pos);
        // A width of 0 would leave pos where it is and loop forever, so the walk ends with no
        // match.
        if (width == 0) {
            return std::string_view::npos;
        }
        pos += width;
    }
}

}  // namespace quorrel
