// Hints to the processor and a byte swap, where a compiler has its own
// spelling for them: the one place that knows it. Other compilers get plain
// C++, with the same results.
#pragma once

#include <cstdint>

namespace quorrel {

// prefetchForReading(address) asks the processor to bring the bytes at
// `address` into its caches, to be read soon. Nothing is read: `address` may
// point anywhere.
//
// reversedBytes(word) is `word` with its eight bytes in the reverse order.
#if defined(__GNUC__)
inline void prefetchForReading(const void* address)
{
    __builtin_prefetch(address);
}

[[nodiscard]] constexpr std::uint64_t reversedBytes(std::uint64_t word)
{
    return __builtin_bswap64(word);
}
#else
inline void prefetchForReading(const void*)
{
}

[[nodiscard]] constexpr std::uint64_t reversedBytes(std::uint64_t word)
{
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i, word >>= 8)
        reversed = reversed << 8 | (word & 0xFF);
    return reversed;
}
#endif

}  // namespace quorrel
