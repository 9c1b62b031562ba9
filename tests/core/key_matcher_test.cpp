#include "core/key_matcher.h"
#include "tests/core/thread_paths.h"
#include "tests/literal_reference/text_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quorrel {
namespace {

constexpr std::int32_t none = KeyMatcher::noItem;

struct MatcherCase {
    const char* name;
    std::vector<std::string_view> keys;
    std::vector<std::string_view> items;
    std::vector<std::int32_t> expected;
};

// Each case runs with the step table and without it, on one thread and on
// two.
class KeyMatcherTest : public ::testing::TestWithParam<std::tuple<std::size_t, SecondThreadUse>> {};

INSTANTIATE_TEST_SUITE_P(StepTable, KeyMatcherTest,
                         ::testing::Combine(::testing::Values(KeyMatcher::defaultStepTableLimit, 0), threadPaths),
                         [](const auto& instance) {
                             std::string name = std::get<0>(instance.param) == 0 ? "Without" : "With";
                             return name += threadPathName(std::get<1>(instance.param));
                         });

TEST_P(KeyMatcherTest, FirstItemContainingEachKey)
{
    const auto [stepTableLimit, use] = GetParam();
    const ScopedSecondThreadUse threads(use);
    const MatcherCase cases[] = {
        {"exact-names", {"a", "b"}, {"b=1", "a=2"}, {1, 0}},
        {"substring-anywhere", {"id"}, {"x=1", "userid=7"}, {1}},
        {"first-item-wins", {"a"}, {"xa", "a=1"}, {0}},
        {"not-found", {"zz"}, {"z=z", "z"}, {none}},
        {"repeated-keys", {"a", "b", "a"}, {"b=1", "a=2"}, {1, 0, 1}},
        {"key-inside-longer-key", {"abc", "b", "bc"}, {"xbx", "abc"}, {1, 0, 1}},
        {"suffix-found-with-longer", {"xabc", "bc", "c"}, {"xabc"}, {0, 0, 0}},
        {"fail-link-restart", {"aab", "ab"}, {"aaab"}, {0, 0}},
        {"second-byte-is-not-a-start",
         {"A"},
         {"\x81"
          "A",
          "xA"},
         {1}},
        {"second-byte-start-later",
         {"A"},
         {"\x81"
          "AA"},
         {0}},
        {"two-byte-key", {"\xD6\xD0"}, {"\x81\xD6\xD0", "a\xD6\xD0"}, {1}},
        {"two-byte-key-misaligned", {"\xB0\xA1"}, {"\x81\xB0\xA1"}, {none}},
        {"lone-first-byte-at-end", {"a"}, {"\x81", "b\x81", "a\x81"}, {2}},
        {"four-byte-key", {"\x81\x31\x84\x30"}, {"a", "x\x81\x31\x84\x30"}, {1}},
        {"four-byte-key-across-characters",
         {"\x81\x31\x84\x30"},
         {"\x81\x34\x81\x31\x84\x30\x81\x30", "\x81\x31\x84\x30"},
         {1}},
        {"two-byte-key-inside-four-byte-character", {"\x84\x30"}, {"\x81\x31\x84\x30", "\x84\x30"}, {1}},
        // Bytes are compared, so a key may end inside a character.
        {"key-is-beginning-of-four-byte-character", {"\x81\x30", "a\x81\x30"}, {"a\x81\x30\x81\x30"}, {0, 0}},
        // By bytes the four-byte key sorts between the two keys that begin
        // with the two-byte character 81 30.
        {"keys-ordered-by-characters",
         {"\x81\x30"
          "A",
          "\x81\x30\x81\x30", "\x81\x30\x82\x41"},
         {"\x81\x30\x82\x41", "\x81\x30\x81\x30",
          "\x81\x30"
          "A"},
         {2, 1, 0}},
        // A key shares the characters of the key before up to the first that
        // differs, told apart only by the bytes after the ones both begin with.
        {"keys-sharing-characters-before-a-four-byte-one",
         {"id\xD6\xD0\x81\x30"
          "A",
          "id\xD6\xD0\x81\x30\x81\x30"},
         {"id\xD6\xD0\x81\x30\x81\x30",
          "id\xD6\xD0\x81\x30"
          "A"},
         {1, 0}},
        // Keys are ordered by their bytes after the beginning they all share,
        // then whole where those agree.
        {"keys-sharing-a-long-beginning",
         {"user[address][street]", "user[address][city]", "user[address]"},
         {"user[address][city]=x", "user[address][street]=y"},
         {1, 0, 0}},
        {"keys-agreeing-in-eight-bytes-after-the-shared-beginning",
         {"p_0123456789abY", "p_0123456789abX", "p_"},
         {"p_0123456789abX", "xp_0123456789abY"},
         {1, 0, 0}},
        {"keys-with-zero-bytes",
         {std::string_view("a\0", 2), "a", std::string_view("a\0\0b", 4)},
         {std::string_view("a\0\0", 3), std::string_view("xa\0\0b", 5)},
         {0, 0, 1}},
        // Items are walked side by side: a short later item finds a key
        // before the long first item reaches it, and resolves every key while
        // that walk goes on.
        {"long-first-item-found-last", {"k", "b"}, {"xxxxxxxxxxxxk", "k", "b", "x", "b", "k"}, {0, 2}},
        {"no-items", {"a"}, {}, {none}},
        {"no-keys", {}, {"a=1"}, {}},
        {"empty-item", {"a"}, {"", "a"}, {1}},
    };
    for (const MatcherCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyMatcher matcher(c.keys, stepTableLimit);
        EXPECT_EQ(matcher.firstContainingItems(c.items), c.expected);
        // Four times over, so that the items are walked four side by side,
        // each next to others: the copies come later and find the same.
        std::vector<std::string_view> fourTimes;
        for (int copy = 0; copy < 4; ++copy) {
            fourTimes.insert(fourTimes.end(), c.items.begin(), c.items.end());
        }
        EXPECT_EQ(matcher.firstContainingItems(fourTimes), c.expected) << "the items four times over";
    }
}

// The tests against findText run on one thread and on two.
class KeyMatcherOnThreads : public ::testing::TestWithParam<SecondThreadUse> {};

INSTANTIATE_TEST_SUITE_P(Threads, KeyMatcherOnThreads, threadPaths,
                         [](const auto& use) { return threadPathName(use.param); });

// So many keys over so many different bytes that the automaton is too big for
// its step table and takes every step through its fail links.
TEST_P(KeyMatcherOnThreads, LargeKeySetAgreesWithFindText)
{
    const ScopedSecondThreadUse threads(GetParam());
    std::mt19937 random(7);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.";
    auto randomWord = [&](std::size_t length) {
        std::string word;
        for (std::size_t i = 0; i < length; ++i) {
            word += letters[random() % letters.size()];
        }
        return word;
    };
    std::vector<std::string> keyTexts;
    for (int k = 0; k < 60000; ++k) {
        keyTexts.push_back(randomWord(3 + random() % 12));
    }
    std::sort(keyTexts.begin(), keyTexts.end());
    keyTexts.erase(std::unique(keyTexts.begin(), keyTexts.end()), keyTexts.end());
    std::shuffle(keyTexts.begin(), keyTexts.end(), random);
    const std::vector<std::string_view> keys(keyTexts.begin(), keyTexts.end());

    std::vector<std::string> itemTexts;
    for (int j = 0; j < 300; ++j) {
        std::string item = randomWord(random() % 20);
        for (int part = 0; part < 3; ++part) {
            item += keyTexts[random() % keyTexts.size()].substr(random() % 3) + randomWord(random() % 4);
        }
        itemTexts.push_back(item);
    }
    const std::vector<std::string_view> items(itemTexts.begin(), itemTexts.end());

    const std::vector<std::int32_t> found = KeyMatcher(keys).firstContainingItems(items);
    for (std::size_t k = 0; k < keys.size(); k += 17) {
        std::int32_t expected = none;
        for (std::size_t j = 0; j < items.size() && expected == none; ++j) {
            if (findText(items[j], keys[k]) != -1) {
                expected = std::int32_t(j);
            }
        }
        ASSERT_EQ(found[k], expected) << "key " << keys[k];
    }
}

// As many items as the later half is read on a second thread for where the
// sizes decide: a key found in both halves takes its item in the earlier one.
TEST_P(KeyMatcherOnThreads, ManyItemsAgreeWithFindText)
{
    const ScopedSecondThreadUse threads(GetParam());
    const std::size_t itemCount = 3 * KeyMatcher::parallelScanItems;
    const std::size_t half = itemCount / 2;
    std::vector<std::string> itemTexts(itemCount);
    for (std::size_t j = 0; j < itemCount; ++j) {
        itemTexts[j] = "filler" + std::to_string(j) + "=x";
    }
    const struct {
        const char* key;
        std::vector<std::size_t> inItems;
    } placed[] = {
        {"early", {3, half + 2}},  {"late", {half + 5, itemCount - 1}},
        {"last", {itemCount - 1}}, {"edges", {half - 1, half}},
        {"nowhere", {}},
    };
    for (const auto& p : placed) {
        for (const std::size_t j : p.inItems) {
            itemTexts[j] += p.key;
        }
    }
    const std::vector<std::string_view> items(itemTexts.begin(), itemTexts.end());
    std::vector<std::string_view> keys = {"filler1", "=x", "12345=", "40000="};
    for (const auto& p : placed) {
        keys.push_back(p.key);
    }

    const std::vector<std::int32_t> found = KeyMatcher(keys).firstContainingItems(items);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::int32_t expected = none;
        for (std::size_t j = 0; j < items.size() && expected == none; ++j) {
            if (findText(items[j], keys[k]) != -1) {
                expected = std::int32_t(j);
            }
        }
        EXPECT_EQ(found[k], expected) << "key " << keys[k];
    }
}

}  // namespace
}  // namespace quorrel
