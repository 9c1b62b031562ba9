#include "cli/operating_system.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace quorrel::cli {

void useBinaryStandardStreams()
{
}

void prepareHeap()
{
    // Blocks up to 32 MiB (the most glibc takes here) come from the heap and
    // go back to it, not to the system; one heap for both threads.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_ARENA_MAX, 1);
    // The heap grows here once by 256 MiB of address space, which holds no
    // memory until it is touched, and that part is advised for transparent
    // huge pages: the blocks of a run of a million items a side all lie in
    // it. Where the address space is limited and the growth fails, the heap
    // stays as it was; later growths are glibc's usual ones.
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, 256 << 20);
    void* volatile grown = std::malloc(1 << 20);  // volatile: kept, not optimised away
    std::free(grown);
    mallopt(M_TOP_PAD, 128 << 10);
    const auto start = (end + hugePage - 1) & ~(hugePage - 1);
    const auto grownEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (grownEnd > start) {
        madvise(reinterpret_cast<void*>(start), grownEnd - start, MADV_HUGEPAGE);
    }
}

void prepareHeapForTwoThreads()
{
    mallopt(M_ARENA_MAX, 2);
}

std::vector<Argument> programArguments(int argc, const char* const* argv)
{
    return std::vector<Argument>(argv, argv + argc);
}

std::string argumentText(const Argument& argument, Charset)
{
    return argument;
}

std::FILE* openForReading(const std::filesystem::path& path)
{
    return std::fopen(path.c_str(), "rb");
}

bool writeText(std::FILE* stream, std::string_view bytes, Charset)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace quorrel::cli
