// The shapes of GB18030's bytes, which the character step cuts texts by and
// the converters and writers read and write; and U+FFFD, the character that
// bytes forming none are read as.
//
// A two-byte code is a lead byte and a two-byte trail; a four-byte code is a
// lead byte, a digit, a lead byte and a digit. The tests subtract and compare
// once, the form the character step is fastest with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorrel {

// Whether `byte` is 0x81-0xFE: the first byte of every code of two or four
// bytes, and the third of a four-byte code.
[[nodiscard]] constexpr bool isGb18030LeadByte(unsigned char byte)
{
    return static_cast<unsigned char>(byte - 0x81) <= 0xFE - 0x81;
}

// Whether `byte` is 0x40-0x7E or 0x80-0xFE: the second byte of a two-byte
// code.
[[nodiscard]] constexpr bool isGb18030TwoByteTrail(unsigned char byte)
{
    return byte >= 0x40 && byte != 0x7F && byte != 0xFF;
}

// Whether `byte` is 0x30-0x39, "0"-"9": the second and fourth byte of a
// four-byte code.
[[nodiscard]] constexpr bool isGb18030FourByteDigit(unsigned char byte)
{
    return static_cast<unsigned char>(byte - 0x30) <= 9;
}

// The index of the four-byte code that `bytes` begin with, which must have
// its shape, counted from 81 30 81 30 (0) to FE 39 FE 39 (1,587,599):
// (((b1 - 0x81) * 10 + b2 - 0x30) * 126 + b3 - 0x81) * 10 + b4 - 0x30.
[[nodiscard]] constexpr std::uint32_t gb18030FourByteIndex(std::string_view bytes)
{
    const auto byte = [bytes](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(bytes[i])}; };
    return (((byte(0) - 0x81) * 10 + (byte(1) - 0x30)) * 126 + (byte(2) - 0x81)) * 10 + (byte(3) - 0x30);
}

// The four bytes of the four-byte code of index `index` (below 1,587,600),
// the first as the most significant byte: 0 -> 0x81308130.
[[nodiscard]] constexpr std::uint32_t gb18030FourByteCode(std::uint32_t index)
{
    const std::uint32_t fourth = 0x30 + index % 10;
    index /= 10;
    const std::uint32_t third = 0x81 + index % 126;
    index /= 126;
    return (0x81 + index / 10) << 24 | (0x30 + index % 10) << 16 | third << 8 | fourth;
}

// U+FFFD, which bytes that form no character are read as.
constexpr char32_t replacementCharacter = 0xFFFD;
// U+FFFD written in GB18030, a four-byte code like any other.
constexpr std::string_view replacementCharacterInGb18030 = "\x84\x31\xA4\x37";

}  // namespace quorrel
