/*
 * Holds the process-wide SecondThreadUse and applies it to a work size against its threshold.
 */
#include "core/second_thread.h"

#include <atomic>
#include <thread>

namespace quorrel {
namespace {

std::atomic<SecondThreadUse> secondThreadUse{SecondThreadUse::bySize};

}  // namespace

void setSecondThreadUse(SecondThreadUse use)
{
    // Relaxed order is enough: the setting orders no other data, and it is not changed while work
    // runs.
    secondThreadUse.store(use, std::memory_order_relaxed);
}

bool wantsSecondThread(std::size_t size, std::size_t threshold)
{
    switch (secondThreadUse.load(std::memory_order_relaxed)) {
        case SecondThreadUse::never:
            return false;
        case SecondThreadUse::always:
            return true;
        case SecondThreadUse::bySize:
            break;
    }
    // hardware_concurrency() gives 0 when the core count is unknown, which keeps the work on one
    // thread.
    return size >= threshold && std::thread::hardware_concurrency() > 1;
}

}  // namespace quorrel
