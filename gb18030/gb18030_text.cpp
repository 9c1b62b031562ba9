#include "gb18030/gb18030_text.h"

#include "core/byte_words.h"
#include "gb18030/gb18030_tables.h"

#include <QStringView>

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

constexpr char16_t replacementCharacter = 0xFFFD;
// What a code unit that forms no character is written as.
constexpr char substituteByte = 0x1A;

constexpr bool isDigit(unsigned char byte)
{
    return static_cast<unsigned char>(byte - 0x30) <= 9;
}

constexpr bool isFirstByte(unsigned char byte)
{
    return static_cast<unsigned char>(byte - 0x81) <= 0xFE - 0x81;
}

// 0x40-0x7E and 0x80-0xFE, the second bytes of two-byte codes.
constexpr bool isTwoByteSecond(unsigned char byte)
{
    return byte >= 0x40 && byte != 0x7F && byte != 0xFF;
}

// The four bytes of the four-byte code of index `index`, the first as the
// most significant byte.
constexpr std::uint32_t fourByteCode(std::uint32_t index)
{
    const std::uint32_t fourth = 0x30 + index % 10;
    index /= 10;
    const std::uint32_t third = 0x81 + index % 126;
    index /= 126;
    return (0x81 + index / 10) << 24 | (0x30 + index % 10) << 16 | third << 8 | fourth;
}

// The GB18030 code of every BMP character from U+0080 on, its first byte the
// most significant: a two-byte code is a value below 0x10000, a four-byte
// code one above. Surrogates have 0.
std::vector<std::uint32_t> bmpCodes()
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
            codes[fourByteRanges[r].firstCharacter + index - fourByteRanges[r].firstIndex] = fourByteCode(index);
        }
    }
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

// The character of the four-byte code of index `index`, in one or two code
// units, or U+FFFD where the code names none.
QChar* writeFourByteCharacter(QChar* out, std::uint32_t index)
{
    if (index < bmpFourByteCount) {
        const auto startsAfter = [](std::uint32_t i, const FourByteRange& range) { return i < range.firstIndex; };
        const FourByteRange& range =
            std::upper_bound(fourByteRanges.begin(), fourByteRanges.end(), index, startsAfter)[-1];
        *out = QChar(static_cast<char16_t>(range.firstCharacter + (index - range.firstIndex)));
        return out + 1;
    }
    if (index - supplementaryFirstIndex < supplementaryCount) {
        const char32_t character = 0x10000 + (index - supplementaryFirstIndex);
        out[0] = QChar(QChar::highSurrogate(character));
        out[1] = QChar(QChar::lowSurrogate(character));
        return out + 2;
    }
    *out = QChar(replacementCharacter);
    return out + 1;
}

}  // namespace

std::string encodeGb18030(const QString& text)
{
    // Narrowed as it is checked: ASCII text, the most common, is read once.
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    char16_t highBits = 0;
    std::transform(text.cbegin(), text.cend(), bytes.begin(), [&highBits](QChar unit) {
        highBits |= unit.unicode();
        return static_cast<char>(unit.unicode());
    });
    if (highBits < 0x80)
        return bytes;

    static const std::vector<std::uint32_t> codes = bmpCodes();
    // Two bytes a code unit are room enough for all but the BMP characters
    // of four bytes, which make more room as they come: there is always room
    // for two bytes a code unit left.
    bytes.resize(2 * bytes.size());
    char* out = bytes.data();
    const char16_t* unit = QStringView(text).utf16();
    const char16_t* const end = unit + text.size();
    for (; unit != end; ++unit) {
        if (*unit < 0x80) {
            *out++ = static_cast<char>(*unit);
        } else if (!QChar::isSurrogate(*unit)) {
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
        } else if (QChar::isHighSurrogate(*unit) && end - unit >= 2 && QChar::isLowSurrogate(unit[1])) {
            const char32_t character = QChar::surrogateToUcs4(unit[0], unit[1]);
            out = writeFourBytes(out, fourByteCode(supplementaryFirstIndex + (character - 0x10000)));
            ++unit;
        } else {
            *out++ = substituteByte;
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

QString decodeGb18030(std::string_view bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));

    // No byte gives more than one code unit.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = byte + bytes.size();
    while (byte != end) {
        const unsigned char first = *byte;
        if (first < 0x80) {
            *out++ = QChar(char16_t{first});
            ++byte;
            continue;
        }
        const std::ptrdiff_t left = end - byte;
        if (!isFirstByte(first) || left == 1) {
            // 0x80, 0xFF, or a first byte that ends the text.
            *out++ = QChar(replacementCharacter);
            ++byte;
        } else if (isTwoByteSecond(byte[1])) {
            const std::size_t place = byte[1] - 0x40u - (byte[1] > 0x7F);
            *out++ = QChar(twoByteCharacters[(first - 0x81u) * twoByteSecondBytes + place]);
            byte += 2;
        } else if (byte[1] == 0xFF) {
            // 0xFF, which starts nothing, is taken with the first byte.
            *out++ = QChar(replacementCharacter);
            byte += 2;
        } else if (!isDigit(byte[1])) {
            // The second byte starts the next character.
            *out++ = QChar(replacementCharacter);
            ++byte;
        } else if (left < 4 && (left == 2 || isFirstByte(byte[2]))) {
            // A four-byte code that the end of the text cuts off.
            *out++ = QChar(replacementCharacter);
            byte = end;
        } else if (!isFirstByte(byte[2]) || !isDigit(byte[3])) {
            // The digit starts the next character.
            *out++ = QChar(replacementCharacter);
            ++byte;
        } else {
            const std::uint32_t index =
                ((static_cast<std::uint32_t>(first - 0x81) * 10 + (byte[1] - 0x30)) * 126 + (byte[2] - 0x81)) * 10 +
                (byte[3] - 0x30);
            out = writeFourByteCharacter(out, index);
            byte += 4;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

}  // namespace quorrel
