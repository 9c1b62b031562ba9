// Finding, for many keys at once, the first item of a list that contains
// each key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quorrel {

// The keys, made ready to be looked for in one pass over a list of items.
// A key is found in an item only where it begins at a character start of the
// item, as the character step (core/character_step.h) walks it from its
// first byte: "a" is not found in D6 61, one two-byte character. The bytes
// are compared, so a key that ends with a two-byte character whose second
// byte is a digit (81 30) is found at the start of a four-byte character too
// (81 30 81 30).
//   keys {"id", "a"} over items {"x=1", "userid=7"} -> {1, noItem}
class KeyMatcher {
public:
    static constexpr std::int32_t noItem = -1;
    // 16 MiB of step table.
    static constexpr std::size_t defaultStepTableLimit = std::size_t{1} << 22;
    // From this many items on, a second thread scans the later half
    // (wantsSecondThread, core/second_thread.h).
    static constexpr std::size_t parallelScanItems = std::size_t{1} << 14;

    // `keys` may repeat. Each must not be empty and must be whole characters,
    // as the bytes before a character-start "=" always are. The matcher
    // keeps no view into them. A table that makes steps over ASCII bytes
    // quicker is built when it has at most `stepTableLimit` entries of four
    // bytes; the answers are the same without it.
    explicit KeyMatcher(const std::vector<std::string_view>& keys, std::size_t stepTableLimit = defaultStepTableLimit);
    KeyMatcher(KeyMatcher&&) noexcept;
    KeyMatcher& operator=(KeyMatcher&&) noexcept;
    ~KeyMatcher();

    // For each key, in the order given, the 0-based index of the first item
    // of `items` that contains it, or noItem where none does; keys that
    // repeat get the same index. Stops reading items once every key is
    // found. From parallelScanItems items on, where the machine has a second
    // core, the later half of the items is read on a second thread at the
    // same time; the answer is the same, and what that thread throws is
    // thrown here.
    [[nodiscard]] std::vector<std::int32_t> firstContainingItems(std::span<const std::string_view> items) const;

private:
    // The automaton over the keys and its scans, in key_matcher.cpp.
    class Automaton;

    std::unique_ptr<const Automaton> automaton_;
};

}  // namespace quorrel
