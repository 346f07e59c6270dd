#pragma once
// Exact counts of combinations. The pad's expected count was once computed with
// floating-point factorials; exact integers give the same whole number without the risk.

#include <cstdint>

namespace tesseron {

// C(n, k) for 0 <= k <= n <= 64; 0 when k < 0 or k > n. Exact: C(64, 32) fits 64 bits.
std::uint64_t BinomialCoefficient(int n, int k);

// The number of combinations of `match` numbers out of `count` picked ones; 0 when
// count < match. Counts beyond 64 picked numbers are outside any game and give 0.
std::int64_t ExpectedCount(int count, int match);

}  // namespace tesseron
