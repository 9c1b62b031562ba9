// Work cut in two whose second part may run on a second thread: the one
// place that decides whether an input is big enough for that.
#pragma once

#include <cstddef>
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace quorrel {

// Whether work cut in two takes a second thread.
enum class SecondThreadUse {
    bySize,  // from the work's threshold on, where the machine has a second core
    never,   // one thread, whatever the size
    always,  // two threads, whatever the size and however many cores
};

// Sets the use for all work started from now on; it is bySize until set.
// For tests, which run either path on any machine; not to be called while
// work runs.
void setSecondThreadUse(SecondThreadUse use);

// Whether work on an input of `size` (bytes or items, as the caller counts
// its threshold) is worth a second thread: from `threshold` on, where the
// machine has a second core, unless setSecondThreadUse says otherwise.
[[nodiscard]] bool wantsSecondThread(std::size_t size, std::size_t threshold);

// Starts `work` on a second thread where wantsSecondThread(size, threshold)
// holds. Returns a future without a state (valid() false) where it does not,
// or where no thread can be had: the caller then does the work itself. The
// future's get() hands on what `work` threw, and the future waits for the
// thread when it is destroyed, however the caller's scope ends.
template <typename Work>
[[nodiscard]] std::future<std::invoke_result_t<std::decay_t<Work>>> startOnSecondThread(std::size_t size,
                                                                                        std::size_t threshold,
                                                                                        Work&& work)
{
    if (!wantsSecondThread(size, threshold)) {
        return {};
    }
    try {
        return std::async(std::launch::async, std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}

}  // namespace quorrel
