// The C library's allocator as the program's operator new reaches it; what
// differs between the platforms' C libraries lives in
// block_allocation_<platform>.cpp. On Linux that file also replaces malloc()
// and the rest of its family (see ui/allocation_failure.h), and advises the
// blocks of 2 MiB and more for huge pages; on Windows the C library's
// allocator cannot be replaced, and only operator new is.
#pragma once

#include <cstddef>

namespace quorrel {

// A block of `size` bytes, or null; a request for 0 bytes gets a block of
// its own.
[[nodiscard]] void* allocateBlock(std::size_t size) noexcept;

// A block of `size` bytes aligned to `alignment`, a power of two, or null.
[[nodiscard]] void* allocateAlignedBlock(std::size_t size, std::size_t alignment) noexcept;

// Frees a block from allocateBlock(); null is ignored.
void freeBlock(void* block) noexcept;

// Frees a block from allocateAlignedBlock(); null is ignored.
void freeAlignedBlock(void* block) noexcept;

}  // namespace quorrel
