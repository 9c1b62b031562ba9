#include "untouched_block.h"

#include <windows.h>

namespace quorrel {

UntouchedBlock::UntouchedBlock(std::size_t blockSize)
    : size(blockSize),
      block(static_cast<const char*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY)))
{
}

UntouchedBlock::~UntouchedBlock()
{
    if (block != nullptr)
        VirtualFree(const_cast<char*>(block), 0, MEM_RELEASE);
}

}  // namespace quorrel
