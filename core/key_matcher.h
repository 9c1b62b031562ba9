// Finding, for many keys at once, the first item of a list that contains
// each key where findAtCharacterStart would find it.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorrel {

// An Aho-Corasick automaton over the keys, read one character of the
// character step (core/character_step.h) at a time.
//
// Each character is one symbol. The states form the trie of the keys'
// symbols: a state stands for the symbols on the path from the root to it,
// and is marked where a key ends. A state's fail link leads to the state of
// the longest proper suffix of its path that is in the trie too and has
// children (a state without children steps just as its fail target does),
// and its key link to the nearest state down the chain of suffixes in the
// trie where a key ends. Walking an item character by character, each step
// follows the edge for the symbol, or else the fail links until a state has
// one (the root when none has). The keys that end at a character are then
// the state's own and those down its key links. A key is so found exactly
// where it begins at a character start of the item, counted from the item's
// first byte.
//
// Most characters are ASCII bytes, so ASCII steps also have a step table:
// every byte that occurs in a key has a class of its own and all other bytes
// share class 0, which leads to the root. Each state with children has a
// block of entries (StepEntry), one per class, each telling the state after
// the step and whether keys end there. The states with children are
// numbered first, and a state without any has the offset its block would
// have, so the table holds only the blocks that are stepped from. A step is
// then one load. Characters of several bytes always take the edges and fail
// links, as every step does when the table would have more entries than its
// limit.
//
// findAtCharacterStart compares bytes, so a key that ends with a two-byte character whose
// second byte is a digit (81 30) is found at the start of a four-byte
// character (81 30 81 30); at every four-byte character that two-byte
// beginning is tried as well.
class KeyMatcher {
public:
    static constexpr std::int32_t noItem = -1;
    // 16 MiB of step table.
    static constexpr std::size_t defaultStepTableLimit = std::size_t{1} << 22;
    // From this many items on, a second thread scans the later half
    // (wantsSecondThread, core/second_thread.h).
    static constexpr std::size_t parallelScanItems = std::size_t{1} << 14;

    // `keys` may repeat. Each must not be empty and must be whole characters,
    // as the bytes before a character-start "=" always are. The step table is
    // built when it has at most `stepTableLimit` entries.
    explicit KeyMatcher(const std::vector<std::string_view>& keys, std::size_t stepTableLimit = defaultStepTableLimit);

    // For each key, the 0-based index of the first item of `items` that
    // contains it at a character start, or noItem. Stops reading items once
    // every key is found. From parallelScanItems items on, where the machine
    // has a second core, the later half of the items is read on a second
    // thread at the same time; the answer is the same, and what that thread
    // throws is thrown here.
    [[nodiscard]] std::vector<std::int32_t> firstContainingItems(std::span<const std::string_view> items) const;

private:
    struct State {
        bool endsKey = false;
        std::uint32_t firstEdge = 0;  // this state's edges in edgeSymbols_ and edgeTargets_
        std::uint32_t edgeCount = 0;
    };

    // What a scan follows from a state, kept apart from the rest so that the
    // scan's reads of many states touch few cache lines.
    struct Links {
        std::int32_t fail = 0;
        std::int32_t keyLink = -1;  // nearest state down the chain of suffixes where a key ends
    };

    struct Edge {
        std::int32_t parent;
        std::uint32_t symbol;
        std::int32_t target;
    };

    // An entry of the step table, for the state a step leads to: the offset
    // of that state's block in the table, which is the state's number times
    // the block's size, complemented where a key ends at the state or down
    // its key links. The root's entry, offset 0 with no key, is all zero bits.
    class StepEntry {
    public:
        StepEntry() = default;
        StepEntry(std::size_t block, bool keysEnd) : bits_(keysEnd ? ~std::int32_t(block) : std::int32_t(block)) {}

        // Whether keys end at the state, to be put on record before a walk
        // steps on from it.
        [[nodiscard]] bool keysEnd() const { return bits_ < 0; }
        // The entry of the same state with no key ending: the one a walk
        // steps on from once the state's keys are on record.
        [[nodiscard]] StepEntry withoutKeys() const { return StepEntry(keysEnd() ? ~bits_ : bits_); }
        // The offset of the state's block, for an entry where no key ends.
        [[nodiscard]] std::size_t block() const
        {
            assert(!keysEnd());
            return std::size_t(bits_);
        }

        friend bool operator==(StepEntry, StepEntry) = default;

    private:
        explicit StepEntry(std::int32_t bits) : bits_(bits) {}

        std::int32_t bits_ = 0;
    };

    // The step table as a walk reads it. A walk copies it into a local, which
    // keeps the walk's loop in registers.
    struct AsciiSteps {
        const StepEntry* entries;
        const std::uint8_t* classes;

        // The entry for the state after the ASCII byte `byte` from the state
        // of `from`, where no key ends: the one step of every ASCII walk.
        [[nodiscard]] StepEntry after(StepEntry from, unsigned char byte) const
        {
            return entries[from.block() + classes[byte]];
        }
    };

    // The trie of the keys, its edges grouped by state, the states with
    // children numbered first.
    void buildTrie(const std::vector<std::string_view>& keys);
    // The states of the trie of the keys and the edges between them, each
    // parent's edges in ascending symbol order, the root and the other
    // states with children numbered first.
    [[nodiscard]] std::vector<Edge> trieEdges(const std::vector<std::string_view>& keys);
    // Fail links, key links and the step table.
    void linkStates(std::size_t stepTableLimit);
    // The child of `state` for `symbol`, or -1.
    [[nodiscard]] std::int32_t child(std::int32_t state, std::uint32_t symbol) const;
    // The state after `symbol`: the child, else the child of the nearest fail
    // target that has one, else the root.
    [[nodiscard]] std::int32_t next(std::int32_t state, std::uint32_t symbol) const;

    // What a scan has found so far: for each state where keys end, the
    // first item where such a key was found, or noItem; and how many of
    // those states have none.
    struct Found {
        std::vector<std::int32_t>& firstItem;
        std::size_t unresolved;
    };

    // Sets firstItem[state], for each state where keys end, to the index of
    // the first of items[begin, end) where such a key ends; firstItem holds
    // noItem for every state before.
    void findFirstItems(std::span<const std::string_view> items, std::size_t begin, std::size_t end,
                        std::vector<std::int32_t>& firstItem) const;
    // Walks the items from `begin` on four at a time, a step of each in
    // turn, so that the step table's loads of the four walks wait at the same
    // time, until fewer than four are left or every key is found; returns
    // the first item not walked. Each item is walked to its end, so an item
    // found after a later one still takes the key. Needs the step table.
    [[nodiscard]] std::size_t walkItemsSideBySide(std::span<const std::string_view> items, std::size_t begin,
                                                  std::size_t end, Found& found) const;
    // Walks `item`, the item at `itemIndex`, from byte `pos` in `state` to
    // its end.
    void walkItem(std::string_view item, std::int32_t itemIndex, std::size_t pos, std::int32_t state,
                  Found& found) const;
    // Steps from `state` over the character of `width` bytes, two or four,
    // at byte `pos` of item `itemIndex`; returns the state after it.
    std::int32_t stepOverCharacter(std::string_view item, std::int32_t itemIndex, std::size_t pos, std::size_t width,
                                   std::int32_t state, Found& found) const;
    // Steps through the ASCII bytes of `item` from byte `pos` with the step
    // table, up to the first byte from 0x80, the end, or a state where a key
    // ends; returns where it stopped.
    std::size_t followAscii(std::string_view item, std::size_t pos, std::int32_t& state) const;
    // Puts item `itemIndex` on record for the keys that end at `state`, where
    // no earlier item is.
    void recordKeysEndingAt(std::int32_t state, std::int32_t itemIndex, Found& found) const;

    [[nodiscard]] AsciiSteps asciiSteps() const { return {stepTable_.data(), asciiClass_.data()}; }
    [[nodiscard]] std::size_t blockOf(std::int32_t state) const { return std::size_t(state) << blockShift_; }
    // The entry a walk in `state` steps from: its own block, or for a state
    // without children its fail target's, as such a state steps as its fail
    // target does.
    [[nodiscard]] StepEntry entryToStepFrom(std::int32_t state) const
    {
        return {blockOf(std::size_t(state) < parentCount_ ? state : links_[std::size_t(state)].fail), false};
    }
    // The state that `entry` leads to, whose block it holds the offset of.
    [[nodiscard]] std::int32_t stateOf(StepEntry entry) const
    {
        return std::int32_t(entry.withoutKeys().block() >> blockShift_);
    }
    // Whether a key ends at `state`, as one does at every state without children.
    [[nodiscard]] bool endsKey(std::int32_t state) const
    {
        return std::size_t(state) >= parentCount_ || states_[std::size_t(state)].endsKey;
    }

    std::vector<std::int32_t> stateOfKey_;    // per key: the state where it ends
    std::size_t keyEndingStateCount_ = 0;     // states where keys end
    std::vector<State> states_;               // 0 is the root, then the others with children
    std::vector<Links> links_;                // per state
    std::size_t parentCount_ = 0;             // states with children, the root always counted
    std::size_t stateCount_ = 1;              // states in all; those from parentCount_ on end keys
    std::vector<std::int32_t> rootTargets_;   // child of the root for every one- and two-byte symbol, or -1
    std::vector<std::uint32_t> edgeSymbols_;  // ascending within each state
    std::vector<std::int32_t> edgeTargets_;
    std::vector<std::int32_t> nearestKeyEnd_;  // per state with children: itself if a key ends there, else its key link

    std::array<std::uint8_t, 0x80> asciiClass_{};
    std::size_t classCount_ = 1;
    unsigned blockShift_ = 0;           // a state's block is 2^blockShift_ entries
    std::vector<StepEntry> stepTable_;  // blocks of the parentCount_ first states; empty over the limit
};

}  // namespace quorrel
