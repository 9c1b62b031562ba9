// A longest common subsequence of two sequences of keys, found in linear
// space, for lining up two lists whose items were inserted, removed or
// moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quorrel {

// The index pairs (i, j), i into `first` and j into `second`, of a longest
// common subsequence: first[i] == second[j] for each pair, and both indices
// grow from pair to pair. Where several are longest, the one chosen is the
// same on every run. Takes O((n + m) * d) time and O(n + m) memory, d being
// the number of keys that are not in the subsequence:
//   {1 2 3 4}, {1 3 4 5} -> (0 0) (2 1) (3 2)    {}, {1} -> none
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> longestCommonSubsequence(
    std::span<const std::uint32_t> first, std::span<const std::uint32_t> second);

}  // namespace quorrel
