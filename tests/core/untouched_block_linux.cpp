#include "untouched_block.h"

#include <sys/mman.h>

namespace quorrel {

UntouchedBlock::UntouchedBlock(std::size_t blockSize) : size(blockSize)
{
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    block = mapped == MAP_FAILED ? nullptr : static_cast<const char*>(mapped);
}

UntouchedBlock::~UntouchedBlock()
{
    if (block != nullptr)
        munmap(const_cast<char*>(block), size);
}

}  // namespace quorrel
