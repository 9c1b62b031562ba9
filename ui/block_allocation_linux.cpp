#include "ui/block_allocation.h"

#include "ui/allocation_failure.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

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

// Advises the whole 2 MiB pages inside a block of `size` bytes for
// transparent huge pages, where the system offers them, so that filling a
// fresh block costs a page fault for each 2 MiB where it cost one for each
// 4 KiB; for the window's parse of large bodies those faults took longer
// than the comparison. What lies before the block's first 2 MiB boundary
// or after its last is left as it is, so no other block is advised. errno
// is left as it was.
void* adviseHugePages(void* block, std::size_t size) noexcept
{
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    if (block == nullptr || size < hugePage) {
        return block;
    }
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(hugePage - 1);
    if (end > begin) {
        const int savedErrno = errno;
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
        errno = savedErrno;
    }
    return block;
}

}  // namespace

void* allocateBlock(std::size_t size) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}

// aligned_alloc() wants a size that is a whole multiple of the alignment.
void* allocateAlignedBlock(std::size_t size, std::size_t alignment) noexcept
{
    const std::size_t rounded = size == 0 ? alignment : (size + alignment - 1) / alignment * alignment;
    return rounded < size ? nullptr : std::aligned_alloc(alignment, rounded);
}

void freeBlock(void* block) noexcept
{
    std::free(block);
}

void freeAlignedBlock(void* block) noexcept
{
    std::free(block);
}

}  // namespace quorrel

// The malloc family, which is how the libraries ask: each returns null as
// usual when it fails and puts the request on record.
extern "C" void* malloc(std::size_t size) noexcept
{
    return quorrel::recordedIfFailed(quorrel::adviseHugePages(__libc_malloc(size), size), size);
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
