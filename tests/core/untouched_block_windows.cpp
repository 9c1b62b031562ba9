/*
 * Reserves and commits the block read-only with VirtualAlloc, which gives null on failure.
 */
#include "untouched_block.h"

#include <windows.h>

namespace quorrel {

UntouchedBlock::UntouchedBlock(std::size_t size)
    : size_(size),
      block_(static_cast<const char*>(VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY)))
{
}

UntouchedBlock::~UntouchedBlock()
{
    if (block_ != nullptr) {
        // MEM_RELEASE takes a size of zero and frees the whole reservation.
        VirtualFree(const_cast<char*>(block_), 0, MEM_RELEASE);
    }
}

}  // namespace quorrel
