// For tests of work that may be cut over a second thread (core/second_thread.h):
// each runs on one thread and on two, whatever the machine.
#pragma once

#include "core/second_thread.h"

#include <gtest/gtest.h>

#include <string>

namespace quorrel {

// The two paths, for INSTANTIATE_TEST_SUITE_P.
inline const auto threadPaths = ::testing::Values(SecondThreadUse::never, SecondThreadUse::always);

// "OneThread" or "TwoThreads".
inline std::string threadPathName(SecondThreadUse use)
{
    return use == SecondThreadUse::never ? "OneThread" : "TwoThreads";
}

// Sets the use of a second thread while it lives, then puts back bySize.
class ScopedSecondThreadUse {
public:
    explicit ScopedSecondThreadUse(SecondThreadUse use) { setSecondThreadUse(use); }
    ~ScopedSecondThreadUse() { setSecondThreadUse(SecondThreadUse::bySize); }
    ScopedSecondThreadUse(const ScopedSecondThreadUse&) = delete;
    ScopedSecondThreadUse& operator=(const ScopedSecondThreadUse&) = delete;
};

}  // namespace quorrel
