/*
 * Checks the ASCII-only case helpers on GB18030 text: a letter byte is folded only when it stands
 * alone, not when it is the second byte of a two-byte character.
 */
#include "request/header_text.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(HeaderText, ComparesWithoutRegardToAsciiCaseACharacterAtATime)
{
    const struct {
        const char* name;
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"same", "Content-Type", "Content-Type", true},
        {"other-case", "Content-Type", "cONTENT-tYPE", true},
        {"other-text", "Content-Type", "Content-Typo", false},
        {"other-length", "gzip", "gzip ", false},
        {"empty", "", "", true},
        // 81 41 and 81 61 are two characters, not "A" and "a" after a byte.
        {"gb18030-second-byte-a-letter", "\x81\x41", "\x81\x61", false},
        {"gb18030-then-letters", "\xD6\xD0X", "\xD6\xD0x", true},
        {"lone-first-byte-at-the-end", "a\x81", "A\x81", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(equalIgnoringAsciiCase(c.a, c.b), c.equal);
        // Each pair is also compared reversed, so the result must not depend on argument order.
        EXPECT_EQ(equalIgnoringAsciiCase(c.b, c.a), c.equal);
    }
}

TEST(HeaderText, LowersAsciiLettersOnly)
{
    EXPECT_EQ(asciiLowerCase("X-Token"), "x-token");
    // The 41 after 81 is the second byte of one character and stays as it is; only the lone Z is
    // lowered.
    EXPECT_EQ(asciiLowerCase("\x81\x41Z"), "\x81\x41z");
}

}  // namespace
}  // namespace quorrel
