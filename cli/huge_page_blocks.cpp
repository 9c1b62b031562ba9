// quorrel-cli's operator new: the C library's malloc(), with the whole huge
// pages inside each large block advised as such, so that the kernel backs
// them with huge pages where it can. A comparison of large inputs reads its
// texts, item lists and key tables all over: on pages of 2 MiB it misses the
// address cache far less often than on pages of 4 KiB. The other forms of
// operator new and every operator delete are the standard library's own,
// which come here and go to free().
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// The size of a huge page on the machines the program runs on.
constexpr std::uintptr_t hugePageSize = std::uintptr_t{1} << 21;

void adviseHugePages(void* block, std::size_t size) noexcept
{
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + hugePageSize - 1) & ~(hugePageSize - 1);
    const std::uintptr_t last = (begin + size) & ~(hugePageSize - 1);
    if (first < last) {
        // Advice only: where it is refused, the block stays on small pages.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (size >= hugePageSize) {
        adviseHugePages(block, size);
    }
    return block;
}
