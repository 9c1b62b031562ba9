/*
 * Lines up two key lists in two passes: the index pairs of a longest common subsequence come
 * first, then each first index still alone takes the earliest lone second index with the same key.
 * `partners` and `secondPaired` track both sides, so the output can list every first item, then
 * the second items left alone.
 */
#include "core/key_sequence_pairs.h"

#include "core/common_subsequence.h"

#include <deque>
#include <unordered_map>

namespace quorrel {

std::vector<KeyPair> pairKeySequences(std::span<const std::uint32_t> first, std::span<const std::uint32_t> second)
{
    std::vector<std::optional<std::size_t>> partners(first.size());
    std::vector<bool> secondPaired(second.size(), false);
    for (const auto& [i, j] : longestCommonSubsequence(first, second)) {
        partners[i] = j;
        secondPaired[j] = true;
    }
    // Lone second indices per key, pushed in ascending order, so front() is always the earliest.
    std::unordered_map<std::uint32_t, std::deque<std::size_t>> secondLeft;
    for (std::size_t j = 0; j < second.size(); ++j) {
        if (!secondPaired[j]) {
            secondLeft[second[j]].push_back(j);
        }
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (partners[i]) {
            continue;
        }
        const auto left = secondLeft.find(first[i]);
        if (left != secondLeft.end() && !left->second.empty()) {
            partners[i] = left->second.front();
            secondPaired[left->second.front()] = true;
            // Popping stops one second item from pairing twice: in {A A}, {A}, the second A stays
            // alone.
            left->second.pop_front();
        }
    }
    std::vector<KeyPair> pairs;
    pairs.reserve(first.size() + second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        pairs.push_back({i, partners[i]});
    }
    for (std::size_t j = 0; j < second.size(); ++j) {
        if (!secondPaired[j]) {
            pairs.push_back({std::nullopt, j});
        }
    }
    return pairs;
}

}  // namespace quorrel
