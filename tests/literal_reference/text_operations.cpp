/*
 * Implements the rule-level text operations on top of the comparison's own primitives. splitText
 * gathers the pieces from forEachPiece, and findText turns a 1-based start into a sub-view and
 * maps the 0-based hit from findAtCharacterStart or findFolded back to a 1-based position.
 * textBefore chains findText with leftText.
 */
#include "tests/literal_reference/text_operations.h"

#include <algorithm>
#include <cstddef>

namespace quorrel {
namespace {

char foldAsciiUpper(char c)
{
    // Maps "A"-"Z" to "a"-"z" and leaves every other byte as it is, so only ASCII letters compare
    // without regard to case.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
}

// The 0-based position of `needle` (not empty) at a character start of
// `text`, the bytes "A"-"Z" folded on both sides, or npos.
std::size_t findFolded(std::string_view text, std::string_view needle)
{
    const auto equalFolded = [](char a, char b) { return foldAsciiUpper(a) == foldAsciiUpper(b); };
    // Each step moves by characterWidth, so matches are tried only at character starts; a width of
    // 0 ends the search.
    for (std::size_t pos = 0; text.size() - pos >= needle.size();) {
        if (std::equal(needle.begin(), needle.end(), text.begin() + static_cast<std::ptrdiff_t>(pos), equalFolded)) {
            return pos;
        }
        const std::size_t width = characterWidth(text, pos);
        if (width == 0) {
            break;
        }
        pos += width;
    }
    return std::string_view::npos;
}

}  // namespace

TextList splitText(std::string_view text, std::string_view delimiter, std::optional<std::int32_t> maxCount)
{
    TextList pieces;
    // A value of -1 means no limit, since counting down from -1 never reaches 0. With a limit m,
    // the callback returns false after the m-th piece.
    std::int64_t limit = maxCount ? std::max<std::int32_t>(*maxCount, 0) : -1;
    if (limit == 0) {
        return pieces;
    }
    pieces.reserve(0, text.size());
    forEachPiece(text, delimiter, [&](std::string_view piece) {
        pieces.push_back(piece);
        return --limit != 0;
    });
    return pieces;
}

std::int32_t findText(std::string_view text, std::string_view needle, std::optional<std::int32_t> start,
                      bool ignoreCase)
{
    // A start of 1, 0 or below gives offset 0; start 3 searches from the third byte, so "abab"
    // with needle "b" and start 3 gives 4.
    const std::int64_t offset = std::max<std::int64_t>(start.value_or(1) - std::int64_t{1}, 0);
    // This check comes before the empty-needle one, so an empty needle with a start past the end
    // gives -1.
    if (offset >= static_cast<std::int64_t>(text.size())) {
        return -1;
    }
    if (needle.empty()) {
        return 1;
    }
    // The start byte counts as a character start: the rest is searched as a
    // text of its own.
    const std::string_view rest = text.substr(static_cast<std::size_t>(offset));
    const std::size_t pos = ignoreCase ? findFolded(rest, needle) : findAtCharacterStart(rest, needle);
    return pos == std::string_view::npos ? -1 : static_cast<std::int32_t>(static_cast<std::size_t>(offset) + pos + 1);
}

Text leftText(std::string_view text, std::int32_t count)
{
    if (count <= 0) {
        return {};
    }
    return Text(text.substr(0, static_cast<std::size_t>(count)));
}

Text textBefore(std::string_view text, std::string_view delimiter, std::int32_t start, bool ignoreCase)
{
    // A position p leaves p-1 bytes before the match; an empty delimiter is found at 1 and so
    // yields "".
    const std::int32_t position = findText(text, delimiter, std::max(start, 1), ignoreCase);
    if (position == -1) {
        return {};
    }
    return leftText(text, position - 1);
}

int compareText(std::string_view a, std::string_view b)
{
    const int order = a.compare(b);
    // Reduces the sign from compare to exactly -1, 0 or 1.
    return (order > 0) - (order < 0);
}

Text joinTexts(std::initializer_list<std::string_view> texts)
{
    // Summing the lengths first lets a single reserve cover every append.
    std::size_t length = 0;
    for (std::string_view text : texts) {
        length += text.size();
    }
    Text joined;
    joined.reserve(length);
    for (std::string_view text : texts) {
        joined.append(text);
    }
    return joined;
}

}  // namespace quorrel
