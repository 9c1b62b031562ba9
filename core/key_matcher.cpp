#include "core/key_matcher.h"

#include "core/character_step.h"
#include "core/compiler_hints.h"
#include "core/gb18030_bytes.h"
#include "core/second_thread.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <future>
#include <limits>
#include <numeric>

namespace quorrel {
namespace {

// One symbol per character: a byte below 0x80 stands for itself, a two-byte
// character for 0x80 + (first - 0x80) * 256 + second, below twoByteEnd, and
// a four-byte character for twoByteEnd + its index (gb18030FourByteIndex).
constexpr std::uint32_t twoByteEnd = 0x80 + 0x80 * 0x100;

std::uint32_t symbolOf(std::string_view character)
{
    const auto byte = [character](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(character[i])}; };
    switch (character.size()) {
        case 1:
            return byte(0);
        case 2:
            return 0x80 + ((byte(0) - 0x80) << 8) + byte(1);
        default:
            return twoByteEnd + gb18030FourByteIndex(character);
    }
}

[[maybe_unused]] bool isWholeCharacters(std::string_view text)
{
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < text.size() && (width = characterWidth(text, pos)) != 0) {
        pos += width;
    }
    return pos == text.size();
}

// Whether the symbols of `a` order before those of `b`; both are whole
// characters.
bool symbolsBefore(std::string_view a, std::string_view b)
{
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < a.size() && pos < b.size(); pos += width) {
        width = characterWidth(a, pos);
        const std::uint32_t symbolOfA = symbolOf(a.substr(pos, width));
        const std::uint32_t symbolOfB = symbolOf(b.substr(pos, characterWidth(b, pos)));
        if (symbolOfA != symbolOfB) {
            return symbolOfA < symbolOfB;
        }
    }
    return a.size() < b.size();
}

// How many bytes at the start of `key` hold the characters it begins with
// in common with `previous`; pathAt holds, per byte of previous, whether a
// character of it ends there (-1 where none does). Both are whole
// characters. A character of two bytes whose second byte is a digit is told
// from the start of a four-byte one by the two bytes after it, so the
// characters are compared one by one from before the last three bytes that
// the two texts begin with.
std::size_t sharedCharacterBytes(std::string_view previous, std::string_view key,
                                 const std::vector<std::int32_t>& pathAt)
{
    const auto sameBytes =
        std::size_t(std::mismatch(previous.begin(), previous.end(), key.begin(), key.end()).first - previous.begin());
    std::size_t pos = sameBytes > 3 ? sameBytes - 3 : 0;
    while (pathAt[pos] < 0) {
        --pos;
    }
    while (pos < previous.size() && pos < key.size()) {
        const std::size_t width = characterWidth(previous, pos);
        if (width != characterWidth(key, pos) || pos + width > sameBytes) {
            break;
        }
        pos += width;
    }
    return pos;
}

// Byte order is symbol order unless a byte from 0x80 stands before a digit:
// only there can one key read a four-byte character where another reads a
// two-byte one. 81 30 41 and 81 30 82 41 begin with the same two-byte
// character, and 81 30 81 30, a four-byte one, sorts between them by bytes.
bool byteOrderIsSymbolOrder(std::string_view key)
{
    return std::adjacent_find(key.begin(), key.end(), [](char first, char next) {
               return static_cast<unsigned char>(first) >= 0x80 && next >= '0' && next <= '9';
           }) == key.end();
}

// The eight bytes of `key` from byte `from` on, as one big-endian number,
// with zero bytes past its end.
std::uint64_t eightBytesFrom(std::string_view key, std::size_t from)
{
    const std::string_view next = key.substr(from);
    if (next.size() >= 8) {
        const std::uint64_t word = wordAt(next.data());
        return std::endian::native == std::endian::little ? reversedBytes(word) : word;
    }
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        bytes = bytes << 8 | (i < next.size() ? static_cast<unsigned char>(next[i]) : 0u);
    }
    return bytes;
}

// The indexes of `keys` in the order of their symbols. Where that is byte
// order, as for most key sets, each key is first placed by the eight bytes
// after those that every key begins with; only keys equal there are compared
// whole. So keys that share a long beginning, as field names often do, are
// mostly ordered without reading their bytes again, and keys already in
// order, as in a sorted query, are only checked.
std::vector<std::int32_t> keysInSymbolOrder(const std::vector<std::string_view>& keys)
{
    std::vector<std::int32_t> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::size_t shared = keys.empty() ? 0 : keys[0].size();
    bool byteOrder = true;
    for (std::string_view key : keys) {
        const std::string_view beginning = keys[0].substr(0, shared);
        shared = std::size_t(std::mismatch(beginning.begin(), beginning.end(), key.begin(), key.end()).first -
                             beginning.begin());
        byteOrder = byteOrder && byteOrderIsSymbolOrder(key);
    }
    if (!byteOrder) {
        std::sort(sorted.begin(), sorted.end(), [&keys](std::int32_t a, std::int32_t b) {
            return symbolsBefore(keys[std::size_t(a)], keys[std::size_t(b)]);
        });
        return sorted;
    }

    bool inOrder = true;
    for (std::size_t k = 1; k < keys.size() && inOrder; ++k) {
        const std::uint64_t before = eightBytesFrom(keys[k - 1], shared);
        const std::uint64_t after = eightBytesFrom(keys[k], shared);
        inOrder = before < after || (before == after && keys[k - 1] <= keys[k]);
    }
    if (inOrder) {
        return sorted;
    }
    struct PlacedKey {
        std::uint64_t nextBytes;
        std::int32_t key;
    };
    std::vector<PlacedKey> placed;
    placed.reserve(keys.size());
    for (const std::int32_t k : sorted) {
        placed.push_back({eightBytesFrom(keys[std::size_t(k)], shared), k});
    }
    std::sort(placed.begin(), placed.end(), [&keys](const PlacedKey& a, const PlacedKey& b) {
        if (a.nextBytes != b.nextBytes) {
            return a.nextBytes < b.nextBytes;
        }
        return keys[std::size_t(a.key)] < keys[std::size_t(b.key)];
    });
    std::transform(placed.begin(), placed.end(), sorted.begin(), [](const PlacedKey& p) { return p.key; });
    return sorted;
}

}  // namespace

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
// Bytes are compared, so a key that ends with a two-byte character whose
// second byte is a digit (81 30) is found at the start of a four-byte
// character (81 30 81 30); at every four-byte character that two-byte
// beginning is tried as well.
class KeyMatcher::Automaton {
public:
    Automaton(const std::vector<std::string_view>& keys, std::size_t stepTableLimit);

    // As KeyMatcher::firstContainingItems.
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

KeyMatcher::Automaton::Automaton(const std::vector<std::string_view>& keys, std::size_t stepTableLimit)
    : stateOfKey_(keys.size()), states_(1), rootTargets_(twoByteEnd, -1)
{
    assert(std::all_of(keys.begin(), keys.end(),
                       [](std::string_view key) { return !key.empty() && isWholeCharacters(key); }));
    buildTrie(keys);
    linkStates(stepTableLimit);
}

void KeyMatcher::Automaton::buildTrie(const std::vector<std::string_view>& keys)
{
    std::vector<Edge> edges = trieEdges(keys);

    // Each state's edges side by side, still in ascending symbol order.
    for (const Edge& edge : edges) {
        ++states_[std::size_t(edge.parent)].edgeCount;
    }
    std::uint32_t firstEdge = 0;
    for (State& state : states_) {
        state.firstEdge = firstEdge;
        firstEdge += state.edgeCount;
    }
    edgeSymbols_.resize(edges.size());
    edgeTargets_.resize(edges.size());
    std::vector<std::uint32_t> filled(states_.size(), 0);
    for (const Edge& edge : edges) {
        const std::uint32_t e = states_[std::size_t(edge.parent)].firstEdge + filled[std::size_t(edge.parent)]++;
        edgeSymbols_[e] = edge.symbol;
        edgeTargets_[e] = edge.target;
        if (edge.parent == 0 && edge.symbol < twoByteEnd) {
            rootTargets_[edge.symbol] = edge.target;
        }
    }
}

std::vector<KeyMatcher::Automaton::Edge> KeyMatcher::Automaton::trieEdges(const std::vector<std::string_view>& keys)
{
    // The keys in symbol order: each shares its longest prefix with the key
    // before it, and every state gets its children in ascending symbol order.
    const std::vector<std::int32_t> sorted = keysInSymbolOrder(keys);

    std::size_t keyBytes = 0;
    for (std::string_view key : keys) {
        keyBytes += key.size();
    }
    std::vector<Edge> edges;
    edges.reserve(keyBytes);
    states_.reserve(keyBytes + 1);
    // A state with children is numbered as it is made, one without is
    // numbered apart, complemented, until their count is known. Only the
    // state where a key ends may have none: it has children when the next
    // key in order that is not the same goes on from it, so it is numbered
    // once that key is read.
    std::int32_t childlessCount = 0;
    struct Ending {
        std::int32_t parent;
        std::uint32_t symbol;
        std::size_t firstKey;  // in sorted: the first of the keys that end there
    } ending{};
    const auto numberEnding = [&](bool hasChildren, std::size_t endKey) {
        std::int32_t state = ~childlessCount;
        if (hasChildren) {
            state = std::int32_t(states_.size());
            states_.push_back(State{.endsKey = true});
        } else {
            ++childlessCount;
        }
        edges.push_back({ending.parent, ending.symbol, state});
        for (std::size_t i = ending.firstKey; i < endKey; ++i) {
            stateOfKey_[std::size_t(sorted[i])] = state;
        }
        ++keyEndingStateCount_;
        return state;
    };

    // Per byte of the key before: the state its characters up to that byte
    // lead to, where one of them ends there, else -1.
    std::vector<std::int32_t> pathAt{0};
    std::string_view previous;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::string_view key = keys[std::size_t(sorted[i])];
        const std::size_t shared = sharedCharacterBytes(previous, key, pathAt);
        if (i > 0) {
            if (shared == key.size()) {
                continue;  // the key before again
            }
            const bool goesOn = shared == previous.size();
            const std::int32_t state = numberEnding(goesOn, i);
            if (goesOn) {
                pathAt.back() = state;
            }
        }
        pathAt.resize(shared + 1);
        // A new state for each character after those; the last one's waits.
        for (std::size_t pos = shared, width = 0; pos < key.size(); pos += width) {
            width = characterWidth(key, pos);
            const std::uint32_t symbol = symbolOf(key.substr(pos, width));
            std::int32_t state = 0;
            if (pos + width == key.size()) {
                ending = {pathAt.back(), symbol, i};
            } else {
                state = std::int32_t(states_.size());
                states_.emplace_back();
                edges.push_back({pathAt.back(), symbol, state});
            }
            pathAt.resize(pos + width, -1);
            pathAt.push_back(state);
        }
        previous = key;
    }
    if (!sorted.empty()) {
        numberEnding(false, sorted.size());
    }

    parentCount_ = states_.size();
    stateCount_ = parentCount_ + std::size_t(childlessCount);
    const auto numbered = [this](std::int32_t state) {
        return state < 0 ? std::int32_t(parentCount_) + ~state : state;
    };
    for (Edge& edge : edges) {
        edge.target = numbered(edge.target);
    }
    for (std::int32_t& state : stateOfKey_) {
        state = numbered(state);
    }
    return edges;
}

void KeyMatcher::Automaton::linkStates(std::size_t stepTableLimit)
{
    for (std::uint32_t symbol : edgeSymbols_) {
        if (symbol < 0x80 && asciiClass_[symbol] == 0) {
            asciiClass_[symbol] = std::uint8_t(classCount_++);
        }
    }
    while ((std::size_t{1} << blockShift_) < classCount_) {
        ++blockShift_;
    }
    // Every state's offset must fit an entry, complemented or not.
    if ((parentCount_ << blockShift_) <= stepTableLimit &&
        (stateCount_ << blockShift_) <= std::size_t(std::numeric_limits<std::int32_t>::max())) {
        stepTable_.assign(parentCount_ << blockShift_, StepEntry());
    }

    // Breadth first: a state's fail target is shallower, so its fail link and
    // its block of steps are complete before the state is reached. A state's
    // block is its fail target's block with its own children put in.
    // The fail target of a state is found as the suffix state in the trie,
    // which gives the key link, and then, when it has no children, replaced
    // by its own fail target, which has. Only states with children are
    // queued: the others have nothing to pass on.
    links_.assign(stateCount_, Links{});
    nearestKeyEnd_.assign(parentCount_, -1);
    const AsciiSteps steps = asciiSteps();
    std::vector<std::int32_t> queue{0};
    queue.reserve(parentCount_);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t parent = queue[head];
        const State& from = states_[std::size_t(parent)];
        const std::int32_t fromFail = links_[std::size_t(parent)].fail;
        const StepEntry failEntry(blockOf(fromFail), false);
        StepEntry* const block = stepTable_.empty() || from.edgeCount == 0 ? nullptr : &stepTable_[blockOf(parent)];
        if (block && parent != 0) {
            std::copy_n(&stepTable_[failEntry.block()], classCount_, block);
        }
        for (std::uint32_t e = from.firstEdge; e < from.firstEdge + from.edgeCount; ++e) {
            const std::uint32_t symbol = edgeSymbols_[e];
            const std::int32_t target = edgeTargets_[e];
            Links& to = links_[std::size_t(target)];
            to.fail = parent == 0              ? 0
                      : block && symbol < 0x80 ? stateOf(steps.after(failEntry, std::uint8_t(symbol)))
                                               : next(fromFail, symbol);
            const Links& fail = links_[std::size_t(to.fail)];
            to.keyLink = endsKey(to.fail) ? to.fail : fail.keyLink;
            if (std::size_t(to.fail) >= parentCount_) {
                to.fail = fail.fail;
            }
            const std::int32_t keyEnd = endsKey(target) ? target : to.keyLink;
            if (block && symbol < 0x80) {
                block[asciiClass_[symbol]] = StepEntry(blockOf(target), keyEnd >= 0);
            }
            if (std::size_t(target) < parentCount_) {
                nearestKeyEnd_[std::size_t(target)] = keyEnd;
                queue.push_back(target);
            }
        }
    }
}

std::int32_t KeyMatcher::Automaton::child(std::int32_t state, std::uint32_t symbol) const
{
    if (state == 0 && symbol < twoByteEnd) {
        return rootTargets_[symbol];
    }
    if (std::size_t(state) >= parentCount_) {
        return -1;
    }
    const State& from = states_[std::size_t(state)];
    const auto first = edgeSymbols_.begin() + from.firstEdge;
    const auto last = first + from.edgeCount;
    const auto found = std::lower_bound(first, last, symbol);
    if (found == last || *found != symbol) {
        return -1;
    }
    return edgeTargets_[std::size_t(found - edgeSymbols_.begin())];
}

std::int32_t KeyMatcher::Automaton::next(std::int32_t state, std::uint32_t symbol) const
{
    for (;;) {
        const std::int32_t target = child(state, symbol);
        if (target >= 0) {
            return target;
        }
        if (state == 0) {
            return 0;
        }
        state = links_[std::size_t(state)].fail;
    }
}

std::size_t KeyMatcher::Automaton::followAscii(std::string_view item, std::size_t pos, std::int32_t& state) const
{
    const AsciiSteps steps = asciiSteps();
    const auto* const begin = reinterpret_cast<const unsigned char*>(item.data());
    const auto* const end = begin + item.size();
    const auto* byte = begin + pos;
    constexpr StepEntry root;
    StepEntry entry = entryToStepFrom(state);
    while (byte != end && *byte < 0x80) {
        // At the root, a byte that starts no key keeps the root: such runs are
        // passed over without waiting for each step's load.
        if (entry == root && steps.after(root, *byte) == root) {
            ++byte;
            continue;
        }
        entry = steps.after(entry, *byte++);
        if (entry.keysEnd()) {
            break;
        }
    }
    state = stateOf(entry);
    return std::size_t(byte - begin);
}

void KeyMatcher::Automaton::recordKeysEndingAt(std::int32_t state, std::int32_t itemIndex, Found& found) const
{
    // Longest first. The keys down the key links of a key on record are on
    // record for the same item or an earlier one, so the walk stops at the
    // first key on record for an item up to this one. A key ends at every
    // state without children.
    for (std::int32_t withKey = std::size_t(state) < parentCount_ ? nearestKeyEnd_[std::size_t(state)] : state;
         withKey >= 0; withKey = links_[std::size_t(withKey)].keyLink) {
        std::int32_t& first = found.firstItem[std::size_t(withKey)];
        if (first != noItem && first <= itemIndex) {
            break;
        }
        if (first == noItem) {
            --found.unresolved;
        }
        first = itemIndex;
    }
}

std::int32_t KeyMatcher::Automaton::stepOverCharacter(std::string_view item, std::int32_t itemIndex, std::size_t pos,
                                                      std::size_t width, std::int32_t state, Found& found) const
{
    if (width == 4) {
        recordKeysEndingAt(next(state, symbolOf(item.substr(pos, 2))), itemIndex, found);
    }
    state = next(state, symbolOf(item.substr(pos, width)));
    recordKeysEndingAt(state, itemIndex, found);
    return state;
}

void KeyMatcher::Automaton::walkItem(std::string_view item, std::int32_t itemIndex, std::size_t pos, std::int32_t state,
                                     Found& found) const
{
    while (pos < item.size()) {
        if (static_cast<unsigned char>(item[pos]) < 0x80) {
            if (stepTable_.empty()) {
                state = next(state, std::uint32_t(item[pos++]));
            } else {
                pos = followAscii(item, pos, state);
            }
            recordKeysEndingAt(state, itemIndex, found);
        } else {
            const std::size_t width = characterWidth(item, pos);
            if (width == 0) {
                break;
            }
            state = stepOverCharacter(item, itemIndex, pos, width, state, found);
            pos += width;
        }
    }
}

std::size_t KeyMatcher::Automaton::walkItemsSideBySide(std::span<const std::string_view> items, std::size_t begin,
                                                       std::size_t end, Found& found) const
{
    // More walks side by side paid nothing more here.
    constexpr std::size_t walkCount = 4;
    if (end - begin < walkCount) {
        return begin;
    }

    // One item's walk: the item, where it stands, and the entry of the state
    // it is in; keys that end at that state are not yet on record.
    struct Walk {
        std::string_view item;
        std::int32_t itemIndex = 0;
        std::size_t pos = 0;
        StepEntry entry;
    };
    std::size_t nextItem = begin;
    const auto start = [&](Walk& walk) {
        walk = {items[nextItem], std::int32_t(nextItem), 0, StepEntry()};
        ++nextItem;
    };
    const auto stopped = [](const Walk& walk) {
        return walk.entry.keysEnd() || walk.pos == walk.item.size() ||
               static_cast<unsigned char>(walk.item[walk.pos]) >= 0x80;
    };
    // Deals with what stopped a walk: puts the keys of its state on record,
    // steps over a character of several bytes, or at the end of the item
    // starts the next one; false when no item is left to start.
    const auto goOn = [&](Walk& walk) {
        if (walk.entry.keysEnd()) {
            const std::int32_t state = stateOf(walk.entry);
            recordKeysEndingAt(state, walk.itemIndex, found);
            walk.entry = entryToStepFrom(state);
            return true;
        }
        const std::size_t width = walk.pos < walk.item.size() ? characterWidth(walk.item, walk.pos) : 0;
        if (width > 0) {
            const std::int32_t from = stateOf(walk.entry);
            walk.entry = entryToStepFrom(stepOverCharacter(walk.item, walk.itemIndex, walk.pos, width, from, found));
            walk.pos += width;
            return true;
        }
        if (nextItem == end || found.unresolved == 0) {
            return false;
        }
        start(walk);
        return true;
    };

    const AsciiSteps steps = asciiSteps();
    std::array<Walk, walkCount> walks;
    for (Walk& walk : walks) {
        start(walk);
    }
    bool allGoOn = true;
    while (allGoOn) {
        while (std::none_of(walks.begin(), walks.end(), stopped)) {
            for (Walk& walk : walks) {
                walk.entry = steps.after(walk.entry, static_cast<unsigned char>(walk.item[walk.pos++]));
            }
        }
        for (Walk& walk : walks) {
            if (allGoOn && stopped(walk)) {
                allGoOn = goOn(walk);
            }
        }
    }
    // The walks still in an item finish it one at a time: the keys of the
    // items started are all on record only once each is at its end.
    for (Walk& walk : walks) {
        if (walk.entry.keysEnd()) {
            goOn(walk);
        }
        walkItem(walk.item, walk.itemIndex, walk.pos, stateOf(walk.entry), found);
    }
    return nextItem;
}

void KeyMatcher::Automaton::findFirstItems(std::span<const std::string_view> items, std::size_t begin, std::size_t end,
                                           std::vector<std::int32_t>& firstItem) const
{
    Found found{firstItem, keyEndingStateCount_};
    std::size_t j = stepTable_.empty() ? begin : walkItemsSideBySide(items, begin, end, found);
    for (; j < end && found.unresolved > 0; ++j) {
        walkItem(items[j], std::int32_t(j), 0, 0, found);
    }
}

std::vector<std::int32_t> KeyMatcher::Automaton::firstContainingItems(std::span<const std::string_view> items) const
{
    // The first item per state where keys end; equal keys share their state.
    std::vector<std::int32_t> firstItem(stateCount_, noItem);
    // The later half of the items on a second thread, where one is taken;
    // for each state, an item found in the earlier half comes first.
    const std::size_t half = items.size() / 2;
    std::future<std::vector<std::int32_t>> later =
        startOnSecondThread(items.size(), parallelScanItems, [this, items, half] {
            std::vector<std::int32_t> laterFirstItem(stateCount_, noItem);
            findFirstItems(items, half, items.size(), laterFirstItem);
            return laterFirstItem;
        });
    if (later.valid()) {
        findFirstItems(items, 0, half, firstItem);
        const std::vector<std::int32_t> laterFirstItem = later.get();
        for (std::size_t state = 0; state < firstItem.size(); ++state) {
            if (firstItem[state] == noItem) {
                firstItem[state] = laterFirstItem[state];
            }
        }
    } else {
        findFirstItems(items, 0, items.size(), firstItem);
    }

    std::vector<std::int32_t> firstItemOfKey;
    firstItemOfKey.reserve(stateOfKey_.size());
    for (std::int32_t state : stateOfKey_) {
        firstItemOfKey.push_back(firstItem[std::size_t(state)]);
    }
    return firstItemOfKey;
}

KeyMatcher::KeyMatcher(const std::vector<std::string_view>& keys, std::size_t stepTableLimit)
    : automaton_(std::make_unique<const Automaton>(keys, stepTableLimit))
{
}

KeyMatcher::KeyMatcher(KeyMatcher&&) noexcept = default;
KeyMatcher& KeyMatcher::operator=(KeyMatcher&&) noexcept = default;
KeyMatcher::~KeyMatcher() = default;

std::vector<std::int32_t> KeyMatcher::firstContainingItems(std::span<const std::string_view> items) const
{
    return automaton_->firstContainingItems(items);
}

}  // namespace quorrel
