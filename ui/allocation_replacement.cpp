// The program's operator new and operator delete. Each forwards to the C
// library's allocator (ui/block_allocation.h); what they add is what
// happens when a request fails (see ui/allocation_failure.h). Only programs
// link this, never the tests of the widgets, which may run under a
// sanitizer's allocator.
#include "ui/allocation_failure.h"
#include "ui/block_allocation.h"

#include <new>

namespace quorrel {
namespace {

// A failed request ends the program through the box, which only the main
// thread can show: elsewhere it is put on record and thrown for the thread's
// owner to hand on.
void* failed(std::size_t size)
{
    if (!onMainThread()) {
        recordFailedAllocation(size);
        throw std::bad_alloc();
    }
    reportAllocationFailure(size);
}

void* allocate(std::size_t size)
{
    void* block = allocateBlock(size);
    return block != nullptr ? block : failed(size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    void* block = allocateAlignedBlock(size, static_cast<std::size_t>(alignment));
    return block != nullptr ? block : failed(size);
}

}  // namespace
}  // namespace quorrel

void* operator new(std::size_t size)
{
    return quorrel::allocate(size);
}

void* operator new[](std::size_t size)
{
    return quorrel::allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return quorrel::allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return quorrel::allocateAligned(size, alignment);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return quorrel::allocateBlock(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return quorrel::allocateBlock(size);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return quorrel::allocateAlignedBlock(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return quorrel::allocateAlignedBlock(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept
{
    quorrel::freeBlock(block);
}

void operator delete[](void* block) noexcept
{
    quorrel::freeBlock(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    quorrel::freeBlock(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    quorrel::freeBlock(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    quorrel::freeAlignedBlock(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    quorrel::freeAlignedBlock(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    quorrel::freeAlignedBlock(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    quorrel::freeAlignedBlock(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    quorrel::freeBlock(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    quorrel::freeBlock(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    quorrel::freeAlignedBlock(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    quorrel::freeAlignedBlock(block);
}
