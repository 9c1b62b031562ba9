/*
 * Checks the request-text helpers against literal inputs: percentEncoded with its set of kept
 * bytes and its plus flag, percentDecoded over a table of escapes and malformed escapes, and
 * urlQuery over whole URLs, request targets and bare queries. Each table case runs under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "core/request_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

TEST(RequestTexts, PercentEncodesAllButLettersDigitsAndTheKeptBytes)
{
    // With the plus flag off, the space is escaped as %20, and the tilde stays because it is in
    // the kept set.
    EXPECT_EQ(percentEncoded("a b~", "-._~", false), "a%20b~");
    // With the plus flag on, the space becomes '+', and '~' is escaped as %7E because this kept
    // set leaves it out.
    EXPECT_EQ(percentEncoded("a b~", "*-._", true), "a+b%7E");
    // The explicit length of 4 keeps the NUL byte in the view. With an empty kept set, high bytes,
    // NUL and '=' are all escaped in upper-case hex.
    EXPECT_EQ(percentEncoded(std::string_view("\xD6\xD0\0=", 4), "", false), "%D6%D0%00%3D");
}

TEST(PercentDecoded, DecodesEscapesAndPlusAndKeepsTheRest)
{
    // A '%' not followed by two hex digits is copied as it is, and the scan moves on one byte, so
    // "%%41" still decodes its second escape. Decoding is a single pass, so "%2541" gives "%41"
    // rather than "A", and an escaped '+' never becomes a space.
    const struct {
        const char* name;
        std::string_view text;
        std::string_view decoded;
    } cases[] = {
        {"empty", "", ""},
        {"plain", "a=1", "a=1"},
        {"plus-is-space", "a+b+", "a b "},
        {"escaped-plus-stays-plus", "%2B%2b", "++"},
        {"utf8-escapes", "%E4%B8%AD", "\xE4\xB8\xAD"},
        {"lower-case-hex", "%e4%b8%ad", "\xE4\xB8\xAD"},
        {"gbk-escapes", "%D6%D0", "\xD6\xD0"},
        {"unescaped-high-bytes-kept", "\xE4\xB8\xAD%41",
         "\xE4\xB8\xAD"
         "A"},
        {"lone-percent-at-end", "100%", "100%"},
        {"one-digit-at-end", "%4", "%4"},
        {"not-hex", "%zz%4g", "%zz%4g"},
        {"percent-before-escape", "%%41", "%A"},
        {"escaped-percent-not-decoded-twice", "%2541", "%41"},
        {"nul-byte", "a%00b", std::string_view("a\0b", 3)},
        {"escaped-delimiters", "%26%3D%2A", "&=*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(percentDecoded(c.text), c.decoded);
    }
}

TEST(UrlQuery, TakesWhatFollowsTheFirstQuestionMarkBeforeAnyHash)
{
    // Only the first '?' starts the query, and a '#' cuts it off first, so a '?' after the '#' is
    // ignored. Text with no '?' is taken whole up to any '#'.
    const struct {
        const char* name;
        std::string_view url;
        std::string_view query;
    } cases[] = {
        {"whole-url", "https://example.test/p?a=1&b=2", "a=1&b=2"},
        {"fragment-dropped", "https://example.test/p?a=1#top", "a=1"},
        {"request-target", "/search?q=%E4%B8%AD", "q=%E4%B8%AD"},
        {"no-question-mark", "a=1&b=2", "a=1&b=2"},
        {"no-question-mark-with-fragment", "a=1#x", "a=1"},
        {"question-mark-in-fragment-ignored", "a=1#x?y=2", "a=1"},
        {"second-question-mark-kept", "/p?a=?&b=1", "a=?&b=1"},
        {"empty-query", "/p?", ""},
        {"only-fragment", "#a=1", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(urlQuery(c.url), c.query);
    }
}

}  // namespace
}  // namespace quorrel
