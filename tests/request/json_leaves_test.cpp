/*
 * Checks jsonLeaves, which flattens a JSON text into path and text pairs in document order, or
 * gives nullopt when the text is not JSON. A path joins member names with dots and element indexes
 * in brackets. A root scalar or an empty root container is named $. Each leaf keeps its text as
 * written, escapes and spacing included, while escaped names are read as their characters.
 */
#include "request/json_leaves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorrel {
namespace {

// Builds the expected path for the deep-nesting case: 99,999 copies of [0] lead to the innermost
// empty array.
std::string repeated(std::string_view text, std::size_t count)
{
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

TEST(JsonLeaves, NamesEachLeafByItsPathAndKeepsItsText)
{
    // Empty objects and arrays count as leaves. Keys that are empty or hold dots, brackets or
    // quotes are written as quoted strings in brackets, with their escapes kept.
    const struct {
        const char* name;
        std::string body;
        std::vector<NamedItem> leaves;
    } cases[] = {
        {"members-and-elements",
         R"({"a": {"b": [1, {"c": true}]}, "d": null})",
         {{"a.b[0]", "1"}, {"a.b[1].c", "true"}, {"d", "null"}}},
        {"text-as-written",
         R"({"s":"x\"y\u0041","n":1.50,"e":-1E+300,"f" : false })",
         {{"s", R"("x\"y\u0041")"}, {"n", "1.50"}, {"e", "-1E+300"}, {"f", "false"}}},
        {"white-space-around-tokens",
         "\r\n[ 1 ,\t\"a\" ,\n[ ] , { } ]\n",
         {{"[0]", "1"}, {"[1]", "\"a\""}, {"[2]", "[ ]"}, {"[3]", "{ }"}}},
        {"chinese-keys-and-values-in-gb18030",
         "{\"\xD0\xD5\xC3\xFB\":\"\xD5\xC5\xC8\xFD\",\"\xC3\xFB\":[\"\xC8\xFD\"]}",
         {{"\xD0\xD5\xC3\xFB", "\"\xD5\xC5\xC8\xFD\""}, {"\xC3\xFB[0]", "\"\xC8\xFD\""}}},
        {"duplicate-keys-kept", R"({"a":1,"b":2,"a":3})", {{"a", "1"}, {"b", "2"}, {"a", "3"}}},
        {"odd-keys-in-brackets",
         R"({"":1,"a.b":2,"x":{"[i]":3,"q\"\\":4,"k":5}})",
         {{R"([""])", "1"}, {R"(["a.b"])", "2"}, {R"(x["[i]"])", "3"}, {R"(x["q\"\\"])", "4"}, {"x.k", "5"}}},
        {"escaped-key-read-as-its-characters", R"({"\u0061\u00e9":1})", {{"a\xA8\xA6", "1"}}},
        {"lone-string", R"( "only" )", {{"$", "\"only\""}}},
        {"lone-number", "42", {{"$", "42"}}},
        {"empty-object-at-the-root", "{}", {{"$", "{}"}}},
        {"empty-containers-as-members", R"({"o":{},"a":[],"n":[[]]})", {{"o", "{}"}, {"a", "[]"}, {"n[0]", "[]"}}},
        {"deep-nesting", std::string(100'000, '[') + std::string(100'000, ']'), {{repeated("[0]", 99'999), "[]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonLeaves(c.body), std::optional(c.leaves));
    }
}

TEST(JsonLeaves, RefusesWhatIsNotJson)
{
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"form", "a=1&b=2"},
        {"unclosed", R"({"a":1)"},
        {"trailing-comma", "[1,]"},
        {"two-roots", "{} {}"},
        {"nul-after-the-root", std::string("{}\0{", 4)},
        {"nul-in-a-string", std::string("[\"a\0\"]", 6)},
        {"lone-surrogate-escape", R"(["\ud800"])"},
        {"bytes-not-gb18030", "[\"\x80\"]"},
        {"number-beyond-a-double", "[1e309]"},
    };
    // A number past a double's range is refused: 1e309 is above the largest double, about 1.8e308.
    // A lone surrogate escape, bytes outside GB18030 and any NUL are refused as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonLeaves(c.body), std::nullopt);
    }
}

}  // namespace
}  // namespace quorrel
