// Tests on eight bytes of a text at a time, read as one 64-bit word, for the
// walks that pass over runs of ASCII; and the test of a whole text for ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorrel {

// The word whose every byte is `byte`.
[[nodiscard]] constexpr std::uint64_t everyByte(unsigned char byte)
{
    return std::uint64_t{0x0101010101010101} * byte;
}

// The eight bytes from `bytes` on, as one word.
[[nodiscard]] inline std::uint64_t wordAt(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether a byte of `word` is 0x80 or above.
[[nodiscard]] constexpr bool hasHighByte(std::uint64_t word)
{
    return (word & everyByte(0x80)) != 0;
}

// Whether a byte of `word` below 0x80 is below `limit`, which is at most
// 0x80: subtracting `limit` from such a byte sets its high bit. A borrow can
// only set the high bit of a byte after one that is below `limit` too.
[[nodiscard]] constexpr bool hasByteBelow(std::uint64_t word, unsigned char limit)
{
    return ((word - everyByte(limit)) & ~word & everyByte(0x80)) != 0;
}

// Whether a byte of `word` is `byte`: a zero byte of word ^ everyByte(byte).
[[nodiscard]] constexpr bool hasByte(std::uint64_t word, unsigned char byte)
{
    return hasByteBelow(word ^ everyByte(byte), 1);
}

// Whether `bytes` hold `byte`, read eight bytes at a time: for short texts,
// where a call to memchr costs more than the search.
[[nodiscard]] inline bool containsByte(std::string_view bytes, unsigned char byte)
{
    if (bytes.size() < 8) {
        for (const char b : bytes) {
            if (static_cast<unsigned char>(b) == byte) {
                return true;
            }
        }
        return false;
    }
    for (std::size_t pos = 0; pos + 8 < bytes.size(); pos += 8) {
        if (hasByte(wordAt(bytes.data() + pos), byte)) {
            return true;
        }
    }
    // The last eight bytes, which may overlap the words before.
    return hasByte(wordAt(bytes.data() + bytes.size() - 8), byte);
}

// Whether every byte of `bytes` is below 0x80: ASCII, which reads the same
// in UTF-8, GBK and GB18030.
[[nodiscard]] inline bool isAscii(std::string_view bytes)
{
    unsigned char highBits = 0;
    for (const char byte : bytes) {
        highBits |= static_cast<unsigned char>(byte);
    }
    return highBits < 0x80;
}

}  // namespace quorrel
