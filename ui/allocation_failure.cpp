/*
 * Holds the state behind allocation-failure reports: a 512 KiB reserve freed just before
 * fatalError() builds its box, the first failed size recorded from any thread, and a terminate
 * handler that turns an uncaught std::bad_alloc into that report.
 */
#include "ui/allocation_failure.h"

#include "ui/program_lifecycle.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <limits>
#include <new>
#include <thread>

namespace quorrel {
namespace {

constexpr std::size_t reserveSize = 512 * 1024;
void* reserve = nullptr;

// 0 while no failed request is on record.
std::atomic<std::size_t> failedSize{0};

std::terminate_handler previousTerminateHandler = nullptr;

std::thread::id mainThread;

[[noreturn]] void endOnUncaughtBadAlloc()
{
    try {
        // Rethrowing is how a terminate handler learns the exception's type; with no exception or
        // another type, the previous handler runs.
        if (const std::exception_ptr uncaught = std::current_exception()) {
            std::rethrow_exception(uncaught);
        }
    } catch (const std::bad_alloc&) {
        reportBadAlloc();
    } catch (...) {
    }
    previousTerminateHandler();
    std::abort();
}

std::size_t takeFailedSize() noexcept
{
    return failedSize.exchange(0);
}

}  // namespace

void prepareForAllocationFailure()
{
    // Without this early return, a second call would make this handler its own previous one.
    if (reserve != nullptr) {
        return;
    }
    reserve = std::malloc(reserveSize);
    previousTerminateHandler = std::set_terminate(&endOnUncaughtBadAlloc);
    mainThread = std::this_thread::get_id();
}

bool onMainThread() noexcept
{
    return std::this_thread::get_id() == mainThread;
}

QString allocationFailureMessage(std::size_t size)
{
    return QStringLiteral("分配 %1 字节内存失败!").arg(size);
}

void recordFailedAllocation(std::size_t size) noexcept
{
    std::size_t none = 0;
    // Only a record of 0 is replaced, so 4096 followed by 64 leaves 4096.
    failedSize.compare_exchange_strong(none, size);
}

void reportAllocationFailure(std::size_t size)
{
    takeFailedSize();
    std::free(reserve);
    reserve = nullptr;
    fatalError(allocationFailureMessage(size));
}

void reportRecordedAllocationFailure()
{
    if (const std::size_t size = takeFailedSize(); size != 0) {
        reportAllocationFailure(size);
    }
}

void reportBadAlloc()
{
    reportRecordedAllocationFailure();
    // Reached only with nothing on record, because a report never returns.
    reportAllocationFailure(std::numeric_limits<std::size_t>::max());
}

}  // namespace quorrel
