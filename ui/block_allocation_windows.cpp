#include "ui/block_allocation.h"

#include <malloc.h>

#include <cstdlib>

namespace quorrel {

void* allocateBlock(std::size_t size) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}

// Blocks from _aligned_malloc() must be freed with _aligned_free().
void* allocateAlignedBlock(std::size_t size, std::size_t alignment) noexcept
{
    return _aligned_malloc(size == 0 ? 1 : size, alignment);
}

void freeBlock(void* block) noexcept
{
    std::free(block);
}

void freeAlignedBlock(void* block) noexcept
{
    _aligned_free(block);
}

}  // namespace quorrel
