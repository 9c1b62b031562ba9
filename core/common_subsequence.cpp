#include "core/common_subsequence.h"

#include <cstdint>

namespace quorrel {
namespace {

using Index = std::ptrdiff_t;
using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// Myers' divide and conquer: the middle snake of the shortest edit script
// splits each problem in two halves of about half its edits.
class SubsequenceFinder {
public:
    SubsequenceFinder(std::span<const std::uint32_t> first, std::span<const std::uint32_t> second)
        : first_(first), second_(second)
    {
        const std::size_t diagonals = first.size() + second.size() + 5;
        forward_.resize(diagonals);
        backward_.resize(diagonals);
    }

    Pairs find()
    {
        collect(0, static_cast<Index>(first_.size()), 0, static_cast<Index>(second_.size()));
        return std::move(pairs_);
    }

private:
    // A diagonal stretch of equal keys from (x, y) to (x + length, y + length).
    struct Snake {
        Index x;
        Index y;
        Index length;
    };

    void collect(Index firstBegin, Index firstEnd, Index secondBegin, Index secondEnd)
    {
        while (firstBegin < firstEnd && secondBegin < secondEnd && same(firstBegin, secondBegin)) {
            take(firstBegin++, secondBegin++);
        }
        Index commonEnd = 0;
        while (firstBegin < firstEnd - commonEnd && secondBegin < secondEnd - commonEnd &&
               same(firstEnd - commonEnd - 1, secondEnd - commonEnd - 1)) {
            ++commonEnd;
        }
        firstEnd -= commonEnd;
        secondEnd -= commonEnd;
        if (firstBegin < firstEnd && secondBegin < secondEnd) {
            const Snake snake = middleSnake(firstBegin, firstEnd, secondBegin, secondEnd);
            collect(firstBegin, snake.x, secondBegin, snake.y);
            for (Index step = 0; step < snake.length; ++step) {
                take(snake.x + step, snake.y + step);
            }
            collect(snake.x + snake.length, firstEnd, snake.y + snake.length, secondEnd);
        }
        for (Index step = 0; step < commonEnd; ++step) {
            take(firstEnd + step, secondEnd + step);
        }
    }

    // The snake in the middle of a shortest edit script of the two ranges,
    // which differ at both ends. Diagonal k holds the points with x - y == k,
    // counted from the ranges' starts going forward and from their ends going
    // backward; each array keeps the furthest x reached on each diagonal.
    Snake middleSnake(Index firstBegin, Index firstEnd, Index secondBegin, Index secondEnd)
    {
        const Index n = firstEnd - firstBegin;
        const Index m = secondEnd - secondBegin;
        const Index delta = n - m;
        const bool odd = (delta & 1) != 0;
        const Index most = (n + m + 1) / 2;
        const Index offset = most + 1;
        forward_[static_cast<std::size_t>(offset + 1)] = 0;
        backward_[static_cast<std::size_t>(offset + 1)] = 0;
        auto at = [offset](std::vector<Index>& furthest, Index k) -> Index& {
            return furthest[static_cast<std::size_t>(k + offset)];
        };
        for (Index d = 0; d <= most; ++d) {
            for (Index k = -d; k <= d; k += 2) {
                Index x = (k == -d || (k != d && at(forward_, k - 1) < at(forward_, k + 1))) ? at(forward_, k + 1)
                                                                                             : at(forward_, k - 1) + 1;
                const Index start = x;
                while (x < n && x - k < m && same(firstBegin + x, secondBegin + x - k)) {
                    ++x;
                }
                at(forward_, k) = x;
                const Index opposite = delta - k;
                if (odd && opposite >= -(d - 1) && opposite <= d - 1 && x + at(backward_, opposite) >= n) {
                    return {firstBegin + start, secondBegin + start - k, x - start};
                }
            }
            for (Index k = -d; k <= d; k += 2) {
                Index x = (k == -d || (k != d && at(backward_, k - 1) < at(backward_, k + 1)))
                              ? at(backward_, k + 1)
                              : at(backward_, k - 1) + 1;
                const Index start = x;
                while (x < n && x - k < m && same(firstEnd - x - 1, secondEnd - (x - k) - 1)) {
                    ++x;
                }
                at(backward_, k) = x;
                const Index opposite = delta - k;
                if (!odd && opposite >= -d && opposite <= d && x + at(forward_, opposite) >= n) {
                    return {firstEnd - x, secondEnd - (x - k), x - start};
                }
            }
        }
        // Two ranges always meet by the time half their edits are made.
        return {firstBegin, secondBegin, 0};
    }

    [[nodiscard]] bool same(Index i, Index j) const
    {
        return first_[static_cast<std::size_t>(i)] == second_[static_cast<std::size_t>(j)];
    }

    void take(Index i, Index j) { pairs_.emplace_back(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); }

    std::span<const std::uint32_t> first_;
    std::span<const std::uint32_t> second_;
    std::vector<Index> forward_;
    std::vector<Index> backward_;
    Pairs pairs_;
};

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> longestCommonSubsequence(std::span<const std::uint32_t> first,
                                                                          std::span<const std::uint32_t> second)
{
    return SubsequenceFinder(first, second).find();
}

}  // namespace quorrel
