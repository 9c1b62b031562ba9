// GB18030's mapping from codes to characters, as ICU's converter has it. The
// tables are written at build time by generate_gb18030_tables.py, from ICU on
// the build machine, into gb18030_tables.cpp of the build folder.
//
// Four-byte codes are counted by their index from 81 30 81 30, as
// gb18030FourByteIndex (core/gb18030_bytes.h) gives it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorrel::gb18030 {

// Two-byte codes: a first byte 0x81-0xFE, a second byte 0x40-0x7E or
// 0x80-0xFE.
constexpr std::size_t twoByteSecondBytes = 190;
constexpr std::size_t twoByteCodeCount = 126 * twoByteSecondBytes;

// The four-byte codes of the Basic Multilingual Plane are those of index
// below this, up to 84 31 A4 39; those of the supplementary planes run in
// the order of the characters from U+10000 at 90 30 81 30 to U+10FFFF at
// E3 32 9A 35. The four-byte codes between and after name no character.
constexpr std::uint32_t bmpFourByteCount = 39420;
constexpr std::uint32_t supplementaryFirstIndex = 189000;
constexpr std::uint32_t supplementaryCount = 0x100000;

// The BMP character of every two-byte code, by (first byte - 0x81) * 190 plus
// the second byte's place among 0x40-0x7E, 0x80-0xFE. Every code has one,
// and no two have the same.
extern const std::array<char16_t, twoByteCodeCount> twoByteCharacters;

// The four-byte codes of the BMP cut into runs that name characters rising by
// one: a run starts at the code of index `firstIndex`, naming `firstCharacter`,
// and ends where the next begins, the last at bmpFourByteCount. The runs are
// in the order of their codes and begin at index 0. Together with the
// two-byte codes they name every BMP character from U+0080 on but the
// surrogates, each once.
struct FourByteRange {
    std::uint16_t firstIndex;
    char16_t firstCharacter;
};
extern const std::span<const FourByteRange> fourByteRanges;

}  // namespace quorrel::gb18030
