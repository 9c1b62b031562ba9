// Where a streamed JSON reader stands in its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The containers open around the value being read, outermost at depth 0,
// each with the key of the member being read in it when it is an object.
// Keys are kept for the containers up to `deepestKeyKept` only, so that a
// deep document costs no more than the levels a reader looks at:
//   in {"log": {"entries": [ here ]}}: depth() 3, key(0) "log",
//   key(1) "entries", isObject(2) false
class JsonPath {
public:
    explicit JsonPath(std::size_t deepestKeyKept) : deepestKeyKept_(deepestKeyKept) {}

    // A container opens at depth(), and the depth grows by one.
    void open(bool object) { frames_.push_back({object, {}}); }
    void close() { frames_.pop_back(); }
    // The key of the member about to be read in the innermost container.
    void setKey(std::string_view key)
    {
        if (frames_.size() <= deepestKeyKept_) {
            frames_.back().key.assign(key);
        }
    }

    [[nodiscard]] std::size_t depth() const { return frames_.size(); }
    // The container at `level`, below depth(): whether it is an object, and
    // the key of the member being read in it ("" for an array or a level
    // past deepestKeyKept).
    [[nodiscard]] bool isObject(std::size_t level) const { return frames_[level].object; }
    [[nodiscard]] const std::string& key(std::size_t level) const { return frames_[level].key; }

private:
    struct Frame {
        bool object;
        std::string key;
    };

    std::size_t deepestKeyKept_;
    std::vector<Frame> frames_;
};

}  // namespace quorrel
