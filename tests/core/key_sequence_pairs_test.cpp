/*
 * Tests longestCommonSubsequence and pairKeySequences on lists of keys written as letters.
 * expectCommonSubsequence first checks that each subsequence found is a real common one. Its
 * length is then held against a fixed number or, over 2000 random rounds, against the quadratic
 * table in commonLengthByTable. pairKeySequences is checked only against fixed pairings.
 */
#include "core/key_sequence_pairs.h"
#include "core/common_subsequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quorrel {
namespace {

using Keys = std::vector<std::uint32_t>;

// Letters as keys, so that a case reads as two words.
Keys keys(std::string_view letters)
{
    // Each char widens to one key, so "ab" gives {97, 98} for these ASCII letters.
    return Keys(letters.begin(), letters.end());
}

// The length of a longest common subsequence by the textbook table.
std::size_t commonLengthByTable(const Keys& first, const Keys& second)
{
    // Row and column zero stay 0, standing for an empty prefix on either side.
    std::vector<std::vector<std::size_t>> table(first.size() + 1, std::vector<std::size_t>(second.size() + 1));
    for (std::size_t i = 1; i <= first.size(); ++i) {
        for (std::size_t j = 1; j <= second.size(); ++j) {
            // table[i][j] is the longest length for the first i and first j keys; for "ab" against
            // "ba", table[2][2] is max(1, 1) = 1, since only one of the two letters can be kept in
            // order.
            table[i][j] =
                first[i - 1] == second[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[first.size()][second.size()];
}

// A subsequence is common when its keys match and both indices grow.
void expectCommonSubsequence(const Keys& first, const Keys& second,
                             const std::vector<std::pair<std::size_t, std::size_t>>& pairs)
{
    // The bound checks come before the indexing, so a bad index ends the helper with a failure
    // instead of reading past a list.
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto [i, j] = pairs[p];
        ASSERT_LT(i, first.size());
        ASSERT_LT(j, second.size());
        EXPECT_EQ(first[i], second[j]) << "pair " << p;
        if (p > 0) {
            // Both indices must grow strictly, so no key on either side is used twice and crossing
            // pairs fail.
            EXPECT_GT(i, pairs[p - 1].first) << "pair " << p;
            EXPECT_GT(j, pairs[p - 1].second) << "pair " << p;
        }
    }
}

TEST(LongestCommonSubsequenceTest, LongestOnAwkwardLists)
{
    const struct {
        const char* name;
        std::string_view first;
        std::string_view second;
        std::size_t length;
    } cases[] = {
        {"both-empty", "", "", 0},
        {"first-empty", "", "abc", 0},
        {"second-empty", "abc", "", 0},
        {"equal", "abcd", "abcd", 4},
        {"nothing-common", "abc", "xyz", 0},
        {"one-inserted", "abcd", "abxcd", 4},
        {"one-removed", "abxcd", "abcd", 4},
        {"swapped", "abc", "bac", 2},
        {"reversed", "abcdef", "fedcba", 1},
        {"repeated-keys", "aaab", "abaa", 3},
        {"odd-difference", "abcabba", "cbabac", 4},
        {"even-difference", "xaxbxc", "abc", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Keys first = keys(c.first);
        const Keys second = keys(c.second);
        const auto pairs = longestCommonSubsequence(first, second);
        expectCommonSubsequence(first, second, pairs);
        EXPECT_EQ(pairs.size(), c.length);
    }
}

// Random lists over small alphabets, so that keys repeat and the middle of
// the edit script is found every which way, held against the table.
TEST(LongestCommonSubsequenceTest, AsLongAsTheTableSays)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 2000; ++round) {
        std::uniform_int_distribution<std::size_t> length(0, 40);
        // The largest key cycles from 1 to 5 as the rounds go on, so a round uses two to six
        // distinct keys and they repeat often; a drawn length of 0 gives an empty list.
        std::uniform_int_distribution<std::uint32_t> key(0, static_cast<std::uint32_t>(round % 5 + 1));
        Keys first(length(random));
        Keys second(length(random));
        std::generate(first.begin(), first.end(), [&] { return key(random); });
        std::generate(second.begin(), second.end(), [&] { return key(random); });
        SCOPED_TRACE("round " + std::to_string(round));
        const auto pairs = longestCommonSubsequence(first, second);
        expectCommonSubsequence(first, second, pairs);
        // ASSERT stops at the first round that disagrees, which SCOPED_TRACE names.
        ASSERT_EQ(pairs.size(), commonLengthByTable(first, second));
    }
}

TEST(PairKeySequencesTest, PairsInOrderThenByKey)
{
    // An empty value marks a key with no partner on that side.
    constexpr std::optional<std::size_t> none;
    const struct {
        const char* name;
        std::string_view first;
        std::string_view second;
        std::vector<KeyPair> expected;
    } cases[] = {
        {"equal", "abc", "abc", {{0, 0}, {1, 1}, {2, 2}}},
        {"inserted", "ac", "abc", {{0, 0}, {1, 2}, {none, 1}}},
        {"removed", "abc", "ac", {{0, 0}, {1, none}, {2, 1}}},
        {"swapped", "abc", "bac", {{0, 1}, {1, 0}, {2, 2}}},
        {"moved-to-the-end", "abcd", "bcda", {{0, 3}, {1, 0}, {2, 1}, {3, 2}}},
        {"repeated-first", "aa", "a", {{0, 0}, {1, none}}},
        {"repeated-second", "a", "aa", {{0, 0}, {none, 1}}},
        {"repeated-left-in-order", "xaab", "baax", {{0, 3}, {1, 1}, {2, 2}, {3, 0}}},
        {"nothing-common", "a", "b", {{0, none}, {none, 0}}},
        {"against-empty", "ab", "", {{0, none}, {1, none}}},
        {"empty-against", "", "ab", {{none, 0}, {none, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Expected pairings list the first text's keys in their order, each with its partner's
        // index in the second text or none, followed by the second text's unpaired keys.
        EXPECT_EQ(pairKeySequences(keys(c.first), keys(c.second)), c.expected);
    }
}

}  // namespace
}  // namespace quorrel
