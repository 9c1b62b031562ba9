// What happens when a request for memory fails.
//
// The program replaces operator new (ui/allocation_replacement.cpp) and
// forwards it to the C library's allocator (ui/block_allocation.h):
// - a failed operator new ends the program at once through fatalError() with
//   "分配 N 字节内存失败!", N being the bytes asked for; the nothrow forms
//   still return null. On a thread other than the main one, which cannot show
//   the box, it puts the request on record and throws std::bad_alloc, which
//   the thread's owner hands on (a std::future does) to the main thread;
// - on Linux it also replaces malloc(), calloc(), realloc(), aligned_alloc(),
//   posix_memalign() and memalign(), which is how the libraries ask: a failed
//   one returns null as usual and is put on record. The program ends through
//   the box when the std::bad_alloc that a library throws for it reaches the
//   event dispatch or leaves the program uncaught, or, where the library
//   carries on without the memory, once the event in which it failed has been
//   dispatched. On Windows the C library's allocator cannot be replaced: a
//   library's std::bad_alloc still ends the program through the box, with the
//   largest size there is named, but a library that carries on without the
//   memory is not noticed.
#pragma once

#include <QString>

#include <cstddef>

namespace quorrel {

// Sets aside a small block of memory that a failure report frees before the
// fatal-error box is built, so that the box can still appear, and makes an
// uncaught std::bad_alloc end through the box. Called first thing on the
// main thread; calling it again changes nothing.
void prepareForAllocationFailure();

// Whether the calling thread is the one that prepared for allocation
// failure: the main thread, the only one that can show the box.
[[nodiscard]] bool onMainThread() noexcept;

// The message for a failed request of `size` bytes: "分配 N 字节内存失败!",
// N in decimal as the request gave it.
[[nodiscard]] QString allocationFailureMessage(std::size_t size);

// Puts a failed request of `size` bytes on record; a request already on
// record is kept, being the first failure and the likely cause of the rest.
// Safe to call from any thread and from inside the allocator.
void recordFailedAllocation(std::size_t size) noexcept;

// Frees the reserve and ends the program through fatalError() with the
// message for `size`.
[[noreturn]] void reportAllocationFailure(std::size_t size);

// Reports the request on record, if there is one; returns when there is none.
void reportRecordedAllocationFailure();

// Reports the request on record after a std::bad_alloc was caught. A library
// that refuses a size before asking for it leaves nothing on record; the
// message then names the largest size there is.
[[noreturn]] void reportBadAlloc();

}  // namespace quorrel
