/*
 * Checks the GB18030 byte-class predicates at the edges of each range, and checks that the
 * four-byte index and four-byte code convert into each other. The index cases step one byte at a
 * time, so they pin the weight of each position: the last byte counts 1, the third 10, the second
 * 1260 and the first 12600.
 */
#include "core/gb18030_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorrel {
namespace {

TEST(Gb18030Bytes, EachShapeEndsWhereItsRangeEnds)
{
    // Each row is a byte on either side of a range edge, so an off-by-one in any predicate flips
    // one expected flag; 0x81 and 0xFE are both lead and trail.
    const struct {
        unsigned char byte;
        bool lead;
        bool twoByteTrail;
        bool fourByteDigit;
    } cases[] = {
        {0x00, false, false, false}, {0x2F, false, false, false}, {0x30, false, false, true},
        {0x39, false, false, true},  {0x3A, false, false, false}, {0x3F, false, false, false},
        {0x40, false, true, false},  {0x7E, false, true, false},  {0x7F, false, false, false},
        {0x80, false, true, false},  {0x81, true, true, false},   {0xFE, true, true, false},
        {0xFF, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isGb18030LeadByte(c.byte), c.lead) << int(c.byte);
        EXPECT_EQ(isGb18030TwoByteTrail(c.byte), c.twoByteTrail) << int(c.byte);
        EXPECT_EQ(isGb18030FourByteDigit(c.byte), c.fourByteDigit) << int(c.byte);
    }
}

TEST(Gb18030Bytes, FourByteIndexAndCodeGoBothWays)
{
    const struct {
        const char* name;
        std::string_view bytes;
        std::uint32_t index;
    } cases[] = {
        {"first", "\x81\x30\x81\x30", 0},
        {"last-digit", "\x81\x30\x81\x39", 9},
        {"third-byte-up", "\x81\x30\x82\x30", 10},
        {"second-byte-up", "\x81\x31\x81\x30", 1260},
        {"first-byte-up", "\x82\x30\x81\x30", 12600},
        {"replacement-character", replacementCharacterInGb18030, 39417},
        {"u+10000", "\x90\x30\x81\x30", 189000},
        {"last", "\xFE\x39\xFE\x39", 1587599},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gb18030FourByteIndex(c.bytes), c.index) << c.name;
        const std::uint32_t code = gb18030FourByteCode(c.index);
        // The code holds the bytes from its high byte down, and char() keeps the low eight bits of
        // each shift; index 10 must give back 81 30 82 30.
        const std::string written{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
        EXPECT_EQ(written, c.bytes) << c.name;
    }
}

}  // namespace
}  // namespace quorrel
