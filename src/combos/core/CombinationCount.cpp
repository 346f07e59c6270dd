/*
 * Builds Pascal's triangle up to 64 at compile time and answers binomial counts by lookup. Results
 * are therefore exact integers, and arguments outside 0 <= k <= n <= 64 give 0 instead of reading
 * outside the table.
 */
#include "combos/core/CombinationCount.h"

#include <array>

namespace tesseron {

namespace {
constexpr int kLargestPool = 64;

using PascalTriangle = std::array<std::array<std::uint64_t, kLargestPool + 1>, kLargestPool + 1>;

constexpr PascalTriangle MakePascalTriangle() {
    PascalTriangle triangle{};
    for (int n = 0; n <= kLargestPool; ++n) {
        triangle[n][0] = 1;
        // At k = n this reads triangle[n-1][n], which is still zero from value-initialization, so
        // every diagonal entry is 1.
        for (int k = 1; k <= n; ++k) triangle[n][k] = triangle[n - 1][k - 1] + triangle[n - 1][k];
    }
    return triangle;
}

constexpr PascalTriangle kPascalTriangle = MakePascalTriangle();
}  // namespace

std::uint64_t BinomialCoefficient(int n, int k) {
    if (n < 0 || n > kLargestPool || k < 0 || k > n) return 0;
    return kPascalTriangle[n][k];
}

std::int64_t ExpectedCount(int count, int match) {
    if (match < 0 || count < match || count > kLargestPool) return 0;
    const std::uint64_t combinations = BinomialCoefficient(count, match);
    // C(64, 32) is below 2^63, so every value of the triangle fits the signed result.
    return static_cast<std::int64_t>(combinations);
}

}  // namespace tesseron
