#include "gb18030/gb18030_text.h"

#include "core/byte_words.h"
#include "core/gb18030_bytes.h"
#include "gb18030/gb18030_tables.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorrel {
namespace {

using gb18030::bmpFourByteCount;
using gb18030::FourByteRange;
using gb18030::fourByteRanges;
using gb18030::supplementaryCount;
using gb18030::supplementaryFirstIndex;
using gb18030::twoByteCharacters;
using gb18030::twoByteSecondBytes;

// What a code unit or code point that forms no character is written as.
constexpr char substituteByte = 0x1A;

constexpr bool isSurrogate(char32_t unit)
{
    return unit - 0xD800 < 0x800;
}

constexpr bool isHighSurrogate(char32_t unit)
{
    return unit - 0xD800 < 0x400;
}

constexpr bool isLowSurrogate(char32_t unit)
{
    return unit - 0xDC00 < 0x400;
}

// The GB18030 code of every BMP character from U+0080 on, its first byte the
// most significant: a two-byte code is a value below 0x10000, a four-byte
// code one above. Surrogates have 0.
std::vector<std::uint32_t> makeBmpCodes()
{
    std::vector<std::uint32_t> codes(0x10000);
    for (std::size_t i = 0; i < twoByteCharacters.size(); ++i) {
        const std::size_t place = i % twoByteSecondBytes;
        const std::size_t second = 0x40 + place + (place >= 0x7F - 0x40);
        codes[twoByteCharacters[i]] = static_cast<std::uint32_t>((0x81 + i / twoByteSecondBytes) << 8 | second);
    }
    for (std::size_t r = 0; r < fourByteRanges.size(); ++r) {
        const std::uint32_t end = r + 1 < fourByteRanges.size() ? fourByteRanges[r + 1].firstIndex : bmpFourByteCount;
        for (std::uint32_t index = fourByteRanges[r].firstIndex; index < end; ++index) {
            codes[fourByteRanges[r].firstCharacter + index - fourByteRanges[r].firstIndex] = gb18030FourByteCode(index);
        }
    }
    return codes;
}

const std::vector<std::uint32_t>& bmpCodes()
{
    static const std::vector<std::uint32_t> codes = makeBmpCodes();
    return codes;
}

char* writeFourBytes(char* out, std::uint32_t code)
{
    out[0] = static_cast<char>(code >> 24);
    out[1] = static_cast<char>(code >> 16);
    out[2] = static_cast<char>(code >> 8);
    out[3] = static_cast<char>(code);
    return out + 4;
}

// The character of the four-byte code of index `index`, or U+FFFD where the
// code names none.
char32_t fourByteCharacter(std::uint32_t index)
{
    if (index < bmpFourByteCount) {
        const auto startsAfter = [](std::uint32_t i, const FourByteRange& range) { return i < range.firstIndex; };
        const FourByteRange& range =
            std::upper_bound(fourByteRanges.begin(), fourByteRanges.end(), index, startsAfter)[-1];
        return range.firstCharacter + (index - range.firstIndex);
    }
    if (index - supplementaryFirstIndex < supplementaryCount) {
        return 0x10000 + (index - supplementaryFirstIndex);
    }
    return replacementCharacter;
}

// The character that starts at `byte`, before `end`, with `byte` moved past
// it; the groups of bytes that form none are those of the header.
inline char32_t readCharacter(const unsigned char*& byte, const unsigned char* const end)
{
    const unsigned char first = *byte;
    if (first < 0x80) {
        ++byte;
        return first;
    }
    const std::ptrdiff_t left = end - byte;
    if (!isGb18030LeadByte(first) || left == 1) {
        // 0x80, 0xFF, or a first byte that ends the text.
        ++byte;
        return replacementCharacter;
    }
    const unsigned char second = byte[1];
    if (isGb18030TwoByteTrail(second)) {
        const std::size_t place = second - 0x40u - (second > 0x7F);
        byte += 2;
        return twoByteCharacters[(first - 0x81u) * twoByteSecondBytes + place];
    }
    if (second == 0xFF) {
        // 0xFF, which starts nothing, is taken with the first byte.
        byte += 2;
        return replacementCharacter;
    }
    if (!isGb18030FourByteDigit(second)) {
        // The second byte starts the next character.
        ++byte;
        return replacementCharacter;
    }
    if (left < 4 && (left == 2 || isGb18030LeadByte(byte[2]))) {
        // A four-byte code that the end of the text cuts off.
        byte = end;
        return replacementCharacter;
    }
    if (!isGb18030LeadByte(byte[2]) || !isGb18030FourByteDigit(byte[3])) {
        // The digit starts the next character.
        ++byte;
        return replacementCharacter;
    }
    const std::uint32_t index = gb18030FourByteIndex({reinterpret_cast<const char*>(byte), 4});
    byte += 4;
    return fourByteCharacter(index);
}

}  // namespace

std::string encodeGb18030(std::u16string_view text)
{
    // Narrowed as it is checked: ASCII text, the most common, is read once.
    std::string bytes(text.size(), '\0');
    char16_t highBits = 0;
    std::transform(text.begin(), text.end(), bytes.begin(), [&highBits](char16_t unit) {
        highBits |= unit;
        return static_cast<char>(unit);
    });
    if (highBits < 0x80) {
        return bytes;
    }

    const std::vector<std::uint32_t>& codes = bmpCodes();
    // Two bytes a code unit are room enough for all but the BMP characters
    // of four bytes, which make more room as they come: there is always room
    // for two bytes a code unit left.
    bytes.resize(2 * bytes.size());
    char* out = bytes.data();
    const char16_t* unit = text.data();
    const char16_t* const end = unit + text.size();
    for (; unit != end; ++unit) {
        if (*unit < 0x80) {
            *out++ = static_cast<char>(*unit);
        } else if (!isSurrogate(*unit)) {
            const std::uint32_t code = codes[*unit];
            if (code <= 0xFFFF) {
                out[0] = static_cast<char>(code >> 8);
                out[1] = static_cast<char>(code);
                out += 2;
                continue;
            }
            const auto written = static_cast<std::size_t>(out - bytes.data());
            const std::size_t needed = written + 4 + 2 * static_cast<std::size_t>(end - unit - 1);
            if (needed > bytes.size()) {
                bytes.resize(std::max(needed, 2 * bytes.size()));
                out = bytes.data() + written;
            }
            out = writeFourBytes(out, code);
        } else if (isHighSurrogate(*unit) && end - unit >= 2 && isLowSurrogate(unit[1])) {
            const char32_t character = 0x10000 + ((char32_t{unit[0]} - 0xD800) << 10) + (char32_t{unit[1]} - 0xDC00);
            out = writeFourBytes(out, gb18030FourByteCode(supplementaryFirstIndex + (character - 0x10000)));
            ++unit;
        } else {
            *out++ = substituteByte;
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

void appendGb18030(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
        return;
    }
    if (character > 0x10FFFF || isSurrogate(character)) {
        out += substituteByte;
        return;
    }
    const std::uint32_t code = character < 0x10000
                                   ? bmpCodes()[character]
                                   : gb18030FourByteCode(supplementaryFirstIndex + (character - 0x10000));
    char bytes[4];
    if (code <= 0xFFFF) {
        bytes[0] = static_cast<char>(code >> 8);
        bytes[1] = static_cast<char>(code);
        out.append(bytes, 2);
    } else {
        out.append(bytes, writeFourBytes(bytes, code));
    }
}

std::u16string decodeGb18030(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    text.resize(decodeGb18030(bytes, text.data()));
    return text;
}

std::size_t decodeGb18030(std::string_view bytes, char16_t* const out)
{
    char16_t* unit = out;
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = byte + bytes.size();
    while (byte != end) {
        // ASCII, the most common, eight bytes at a time.
        while (end - byte >= 8 && !hasHighByte(wordAt(reinterpret_cast<const char*>(byte)))) {
            std::copy(byte, byte + 8, unit);
            byte += 8;
            unit += 8;
        }
        if (byte == end) {
            break;
        }
        const char32_t character = readCharacter(byte, end);
        if (character < 0x10000) {
            *unit++ = static_cast<char16_t>(character);
        } else {
            unit[0] = static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            unit[1] = static_cast<char16_t>(0xDC00 + (character & 0x3FF));
            unit += 2;
        }
    }
    return static_cast<std::size_t>(unit - out);
}

char32_t nextGb18030Character(std::string_view bytes, std::size_t& position)
{
    const auto* const start = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* byte = start + position;
    const char32_t character = readCharacter(byte, start + bytes.size());
    position = static_cast<std::size_t>(byte - start);
    return character;
}

}  // namespace quorrel
