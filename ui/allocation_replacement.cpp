// The program's allocation functions. Each forwards to the C library's own
// allocator; what they add is what happens when a request fails (see
// ui/allocation_failure.h). Only programs link this, never the tests of the
// widgets, which may run under a sanitizer's allocator.
#include "ui/allocation_failure.h"

#include <cerrno>
#include <cstdlib>
#include <new>

// The C library's allocator under its own names, which stay reachable when
// the program defines malloc() and the rest.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace quorrel {
namespace {

// Puts a request that failed for want of memory on record; a null for a bad
// argument is not one.
void* recordedIfFailed(void* block, std::size_t size) noexcept
{
    if (block == nullptr && errno == ENOMEM) {
        recordFailedAllocation(size);
    }
    return block;
}

// malloc(0) may give null; a request for 0 bytes gets a block of its own.
void* tryAllocate(std::size_t size) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}

// aligned_alloc() wants a size that is a whole multiple of the alignment.
void* tryAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept
{
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    return rounded < size ? nullptr : std::aligned_alloc(align, rounded);
}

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
    void* block = tryAllocate(size);
    return block != nullptr ? block : failed(size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    void* block = tryAllocateAligned(size, alignment);
    return block != nullptr ? block : failed(size);
}

}  // namespace
}  // namespace quorrel

extern "C" void* malloc(std::size_t size) noexcept
{
    return quorrel::recordedIfFailed(__libc_malloc(size), size);
}

// A count and size whose product overflows is recorded as the largest size.
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) {
        total = static_cast<std::size_t>(-1);
    }
    return quorrel::recordedIfFailed(__libc_calloc(count, size), total);
}

// realloc(block, 0) frees the block and gives null, which is no failure.
extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    void* moved = __libc_realloc(block, size);
    return size == 0 ? moved : quorrel::recordedIfFailed(moved, size);
}

extern "C" void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return quorrel::recordedIfFailed(__libc_memalign(alignment, size), size);
}

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}

// The alignment must be a power of two and a multiple of the size of a
// pointer; the error is returned, errno is left alone.
extern "C" int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) {
        return EINVAL;
    }
    const int savedErrno = errno;
    void* aligned = memalign(alignment, size);
    errno = savedErrno;
    if (aligned == nullptr) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}

extern "C" void free(void* block) noexcept
{
    __libc_free(block);
}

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
    return quorrel::tryAllocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return quorrel::tryAllocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return quorrel::tryAllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return quorrel::tryAllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
