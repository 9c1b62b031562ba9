#include "gb18030/utf8_text.h"

#include "core/byte_words.h"
#include "core/gb18030_bytes.h"
#include "gb18030/gb18030_text.h"

namespace quorrel {
namespace {

// What readUtf8 returns for the maximal subpart of a malformed sequence.
constexpr char32_t malformed = 0xFFFFFFFF;

// The character that starts at `position`, or `malformed` for the maximal
// subpart of a malformed sequence there, with `position` moved past it.
inline char32_t readUtf8(std::string_view text, std::size_t& position)
{
    const auto first = static_cast<unsigned char>(text[position++]);
    if (first < 0x80) {
        return first;
    }
    // The number of continuation bytes, and the range of the first of them,
    // which rules out overlong forms, surrogates and values above U+10FFFF.
    std::size_t continuations = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t character = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        continuations = 1;
        character = first & 0x1Fu;
    } else if (first >= 0xE0 && first <= 0xEF) {
        continuations = 2;
        character = first & 0x0Fu;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        continuations = 3;
        character = first & 0x07u;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return malformed;
    }
    for (; continuations > 0; --continuations) {
        if (position == text.size()) {
            return malformed;
        }
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < low || byte > high) {
            return malformed;
        }
        character = character << 6 | (byte & 0x3Fu);
        ++position;
        low = 0x80;
        high = 0xBF;
    }
    return character;
}

// The offset of the first byte from `position` on that is 0x80 or above, or
// text.size(): ASCII runs passed over eight bytes at a time.
inline std::size_t asciiRunEnd(std::string_view text, std::size_t position)
{
    while (text.size() - position >= 8 && !hasHighByte(wordAt(text.data() + position))) {
        position += 8;
    }
    while (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80) {
        ++position;
    }
    return position;
}

}  // namespace

std::size_t firstInvalidUtf8Offset(std::string_view text)
{
    std::size_t position = asciiRunEnd(text, 0);
    while (position < text.size()) {
        const std::size_t start = position;
        if (readUtf8(text, position) == malformed) {
            return start;
        }
        position = asciiRunEnd(text, position);
    }
    return std::string_view::npos;
}

char32_t nextUtf8Character(std::string_view text, std::size_t& position)
{
    const char32_t character = readUtf8(text, position);
    return character == malformed ? replacementCharacter : character;
}

void appendUtf8(std::string& out, char32_t character)
{
    if (character > 0x10FFFF || character - 0xD800 < 0x800) {
        character = replacementCharacter;
    }
    if (character < 0x80) {
        out += static_cast<char>(character);
        return;
    }
    char bytes[4];
    std::size_t length;
    if (character < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | character >> 6);
        length = 2;
    } else if (character < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | character >> 12);
        length = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | character >> 18);
        length = 4;
    }
    for (std::size_t i = 1; i < length; ++i) {
        bytes[i] = static_cast<char>(0x80 | ((character >> (6 * (length - 1 - i))) & 0x3F));
    }
    out.append(bytes, length);
}

std::string gb18030FromUtf8(std::string_view utf8)
{
    std::string gb;
    gb.reserve(utf8.size());
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::size_t runEnd = asciiRunEnd(utf8, position);
        gb.append(utf8.substr(position, runEnd - position));
        position = runEnd;
        if (position < utf8.size()) {
            appendGb18030(gb, nextUtf8Character(utf8, position));
        }
    }
    return gb;
}

std::string utf8FromGb18030(std::string_view gb)
{
    std::string utf8;
    utf8.reserve(gb.size() + gb.size() / 2);
    std::size_t position = 0;
    while (position < gb.size()) {
        const std::size_t runEnd = asciiRunEnd(gb, position);
        utf8.append(gb.substr(position, runEnd - position));
        position = runEnd;
        if (position < gb.size()) {
            appendUtf8(utf8, nextGb18030Character(gb, position));
        }
    }
    return utf8;
}

}  // namespace quorrel
