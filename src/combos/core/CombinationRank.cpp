/*
 * Converts between ascending positions and their lexicographic rank by summing the binomial counts
 * of the combinations skipped at each slot. It also steps a combination to its successor in place.
 */
#include "combos/core/CombinationRank.h"

#include "combos/core/CombinationCount.h"

namespace tesseron {

std::uint64_t CombinationRank(std::span<const int> positions, int count) {
    const int size = static_cast<int>(positions.size());
    std::uint64_t rank = 0;
    int candidate = 0;
    for (int slot = 0; slot < size; ++slot) {
        // Every combination that agrees before `slot` and holds a smaller item there comes first.
        for (; candidate < positions[slot]; ++candidate) {
            // Example with count 5 and positions {1,3}. Slot 0 skips candidate 0, adding C(4,1) =
            // 4. Slot 1 skips candidate 2, adding C(2,0) = 1. The rank is 5.
            rank += BinomialCoefficient(count - candidate - 1, size - slot - 1);
        }
        candidate = positions[slot] + 1;
    }
    return rank;
}

void CombinationAtRank(std::uint64_t rank, int count, std::span<int> positions) {
    const int size = static_cast<int>(positions.size());
    int candidate = 0;
    for (int slot = 0; slot < size; ++slot) {
        // The candidate stops where the remaining slots still fit. With an oversized rank, every
        // slot reaches this limit, which yields the last combination.
        const int lastCandidate = count - size + slot;
        for (; candidate < lastCandidate; ++candidate) {
            const std::uint64_t startingHere = BinomialCoefficient(count - candidate - 1, size - slot - 1);
            if (rank < startingHere) break;
            rank -= startingHere;
        }
        positions[slot] = candidate;
        ++candidate;
    }
}

int NextCombination(std::span<int> positions, int count) {
    const int size = static_cast<int>(positions.size());
    int slot = size - 1;
    while (slot >= 0 && positions[slot] == count - size + slot) --slot;
    if (slot < 0) return -1;
    ++positions[slot];
    for (int later = slot + 1; later < size; ++later) positions[later] = positions[later - 1] + 1;
    return slot;
}

}  // namespace tesseron
