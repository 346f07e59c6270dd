#pragma once
// Subsets of a small point set: binomial coefficients, colexicographic ranks and the list
// of all k-subsets of 0..n-1, which the searches use as index patterns.

#include <cstdint>
#include <span>
#include <vector>

namespace tesseron::wheels {

inline constexpr int kMaxPoints = 64;

namespace detail {
struct BinomialTable {
    std::uint64_t values[kMaxPoints + 1][kMaxPoints + 1]{};
    constexpr BinomialTable() {
        for (int n = 0; n <= kMaxPoints; ++n) {
            values[n][0] = 1;
            for (int k = 1; k <= n; ++k) values[n][k] = values[n - 1][k - 1] + (k <= n - 1 ? values[n - 1][k] : 0);
        }
    }
};
inline constexpr BinomialTable kBinomials{};
}  // namespace detail

// C(n, k) for n, k <= kMaxPoints; 0 when k < 0 or k > n.
inline std::uint64_t Binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    return detail::kBinomials.values[n][k];
}

// Colexicographic rank of an ascending subset: sum of C(point_j, j + 1).
inline std::uint64_t ColexRank(std::span<const int> ascending) {
    std::uint64_t rank = 0;
    for (std::size_t j = 0; j < ascending.size(); ++j) rank += Binomial(ascending[j], static_cast<int>(j) + 1);
    return rank;
}

// The ascending subset of the given size with this colexicographic rank.
std::vector<int> ColexUnrank(std::uint64_t rank, int size);

// Every k-subset of 0..n-1, ascending, in lexicographic order. Empty for k < 0 or k > n;
// one empty subset for k = 0.
std::vector<std::vector<int>> AllSubsets(int n, int k);

}  // namespace tesseron::wheels
