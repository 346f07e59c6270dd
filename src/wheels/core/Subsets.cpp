/*
 * Turns colexicographic ranks back into subsets and lists every k-subset of 0..n-1 in
 * lexicographic order.
 */
#include "wheels/core/Subsets.h"

namespace tesseron::wheels {

std::vector<int> ColexUnrank(std::uint64_t rank, int size) {
    std::vector<int> subset(static_cast<std::size_t>(size));
    for (int j = size; j >= 1; --j) {
        // Picks the largest point with C(point, j) <= rank. For rank 3 and size 2: j = 2 climbs to
        // point 3 (C(4, 2) = 6 > 3), leaving rank 0. Then j = 1 stays at 0, giving {0, 3}.
        int point = j - 1;
        while (Binomial(point + 1, j) <= rank) ++point;
        subset[static_cast<std::size_t>(j - 1)] = point;
        rank -= Binomial(point, j);
    }
    return subset;
}

std::vector<std::vector<int>> AllSubsets(int n, int k) {
    std::vector<std::vector<int>> subsets;
    if (k < 0 || k > n) return subsets;
    std::vector<int> current(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) current[static_cast<std::size_t>(i)] = i;
    while (true) {
        subsets.push_back(current);
        int position = k - 1;
        while (position >= 0 && current[static_cast<std::size_t>(position)] == n - k + position) --position;
        if (position < 0) break;
        ++current[static_cast<std::size_t>(position)];
        for (int next = position + 1; next < k; ++next) {
            current[static_cast<std::size_t>(next)] = current[static_cast<std::size_t>(next - 1)] + 1;
        }
    }
    return subsets;
}

}  // namespace tesseron::wheels
