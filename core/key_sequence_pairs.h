// Two lists of keyed items lined up item by item: the same key in the same
// order pairs first, then the same key wherever it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorrel {

// An item of the first list with its partner in the second, by index; an
// item that has none holds only its own side.
struct KeyPair {
    std::optional<std::size_t> first;
    std::optional<std::size_t> second;

    bool operator==(const KeyPair&) const = default;
};

// Pairs the items of two lists of keys: those of a longest common
// subsequence (common_subsequence.h), so that inserted and removed items do
// not shift the rest, then each first item left with the earliest second
// item left that has its key, so that items that swapped places still pair.
// Lists every first item in its order, with its partner or alone, then the
// second items left alone in theirs:
//   {A B C}, {B A C} -> (0 1) (1 0) (2 2)    {A A}, {A} -> (0 0) (1 -)
//   {A}, {B} -> (0 -) (- 0)
[[nodiscard]] std::vector<KeyPair> pairKeySequences(std::span<const std::uint32_t> first,
                                                    std::span<const std::uint32_t> second);

}  // namespace quorrel
