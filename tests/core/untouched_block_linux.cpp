/*
 * Maps the block with mmap, read-only and anonymous, so untouched pages read as zero.
 */
#include "untouched_block.h"

#include <sys/mman.h>

namespace quorrel {

UntouchedBlock::UntouchedBlock(std::size_t size) : size_(size)
{
    // MAP_NORESERVE reserves no swap for the size.
    void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    block_ = mapped == MAP_FAILED ? nullptr : static_cast<const char*>(mapped);
}

UntouchedBlock::~UntouchedBlock()
{
    if (block_ != nullptr) {
        munmap(const_cast<char*>(block_), size_);
    }
}

}  // namespace quorrel
