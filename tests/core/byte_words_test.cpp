#include "core/byte_words.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(ContainsByte, FindsTheByteInEveryWordAndTheTail)
{
    const struct {
        const char* name;
        std::string_view bytes;
        bool expected;
    } cases[] = {
        {"empty", "", false},
        {"short-with", "ab*", true},
        {"short-without", "abcdefg", false},
        {"one-word-first-byte", "*bcdefgh", true},
        {"one-word-last-byte", "abcdefg*", true},
        {"in-second-word", "abcdefgh*", true},
        {"in-overlapping-tail", "abcdefghijk*", true},
        {"long-without", "abcdefghijklmnopqrstuvwxyz0123456789", false},
        // Bytes from 0x80 and a byte one above or below the one looked for
        // must not pass for it.
        {"high-bytes-without", "\x81\xAA\xFF\xAA\x80\x2B\x29\xAA\x81", false},
        {"high-bytes-then-byte", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(containsByte(c.bytes, '*'), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace quorrel
