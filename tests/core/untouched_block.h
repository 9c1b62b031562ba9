// A block of address space that reads as zero bytes and is never backed by
// memory unless touched, for texts longer than any test could fill. What it
// takes differs by platform: untouched_block_linux.cpp, _windows.cpp.
#pragma once

#include <cstddef>

namespace quorrel {

class UntouchedBlock {
public:
    // Null data() when the address space cannot be had.
    explicit UntouchedBlock(std::size_t size);
    ~UntouchedBlock();
    UntouchedBlock(const UntouchedBlock&) = delete;
    UntouchedBlock& operator=(const UntouchedBlock&) = delete;

    [[nodiscard]] const char* data() const { return block_; }

private:
    std::size_t size_;
    const char* block_;
};

}  // namespace quorrel
