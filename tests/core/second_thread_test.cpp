/*
 * Checks the choice between running work on the calling thread and on a second thread.
 * wantsSecondThread decides from the SecondThreadUse mode, a size and a threshold.
 * startOnSecondThread returns a valid future only when that decision is yes. A throwing work item
 * is checked to pass its exception to the caller through the future.
 */
#include "core/second_thread.h"
#include "tests/core/thread_paths.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>

namespace quorrel {
namespace {

constexpr std::size_t threshold = 100;

TEST(SecondThread, TakenAsTheUseAndTheSizeSay)
{
    // Under bySize, a size at or above the threshold also needs more than one hardware thread, so
    // that expectation follows the machine. A result of 0 from hardware_concurrency counts as a
    // single core here.
    const bool twoCores = std::thread::hardware_concurrency() > 1;
    const struct {
        const char* name;
        SecondThreadUse use;
        std::size_t size;
        bool expected;
    } cases[] = {
        {"by-size-below-threshold", SecondThreadUse::bySize, threshold - 1, false},
        {"by-size-from-threshold", SecondThreadUse::bySize, threshold, twoCores},
        {"never-however-big", SecondThreadUse::never, std::size_t{1} << 40, false},
        {"always-however-small", SecondThreadUse::always, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSecondThreadUse use(c.use);
        EXPECT_EQ(wantsSecondThread(c.size, threshold), c.expected);
        std::future<std::thread::id> worker =
            startOnSecondThread(c.size, threshold, [] { return std::this_thread::get_id(); });
        ASSERT_EQ(worker.valid(), c.expected);
        // A started worker reports its own thread id, which must differ from the caller's, showing
        // the work did not run on the calling thread.
        if (worker.valid()) {
            EXPECT_NE(worker.get(), std::this_thread::get_id());
        }
    }
}

// A failure on the second thread, as running out of memory there, reaches
// the caller when it asks for the result.
TEST(SecondThread, HandsOnWhatTheWorkThrows)
{
    const ScopedSecondThreadUse use(SecondThreadUse::always);
    // A size of 0 is below the threshold, but the always mode starts a thread anyway, so the
    // future is valid.
    std::future<int> worker = startOnSecondThread(0, threshold, []() -> int { throw std::bad_alloc(); });
    ASSERT_TRUE(worker.valid());
    EXPECT_THROW(worker.get(), std::bad_alloc);
}

}  // namespace
}  // namespace quorrel
