// Preloaded into the program by window_under_xvfb.sh. After the process gets
// SIGUSR1, the next request of at least 16 KiB that the main thread makes of
// the C library's allocator fails, once, whoever asked: the program's own
// operator new or a library's malloc(). The program's malloc() forwards to
// __libc_malloc(), which this replaces.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>

#include <unistd.h>

extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);

namespace {

constexpr std::size_t smallestFailingSize = 16 * 1024;

volatile std::sig_atomic_t armed = 0;

void arm(int)
{
    armed = 1;
}

__attribute__((constructor)) void install()
{
    std::signal(SIGUSR1, &arm);
}

}  // namespace

// The C library's malloc() is its memalign() at the alignment that malloc()
// gives anyway; memalign() calls the allocator inside the library, not back
// through this function.
extern "C" void* __libc_malloc(std::size_t size)
{
    if (armed != 0 && size >= smallestFailingSize && gettid() == getpid()) {
        armed = 0;
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_memalign(alignof(std::max_align_t), size);
}
