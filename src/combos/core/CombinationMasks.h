#pragma once
// The full combination's rows as 64-bit masks of their numbers (bit v set for number v), in
// lexicographic order from a given rank: the loop the filter spends its time in. The first
// match - 1 numbers change rarely, so their mask is built once per run of the last number.

#include "combos/core/CombinationRank.h"
#include "combos/core/TicketNumbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace tesseron {

// `numberBits[i]`: the bit of the i-th picked number. The rows from rank `firstRank` on, at
// most `count` of them, come as runs that share their first match - 1 numbers:
// visit(prefixMask, firstPosition, endPosition) stands for the rows prefixMask | numberBits[p]
// for p = firstPosition .. endPosition - 1, in that order.
template <typename Visitor>
void VisitCombinationRuns(std::span<const std::uint64_t> numberBits, int match, std::uint64_t firstRank,
                          std::uint64_t count, Visitor&& visit) {
    const int picked = static_cast<int>(numberBits.size());
    if (count == 0 || match < 1 || match > kMaxTicketNumbers || match > picked) return;
    std::array<int, kMaxTicketNumbers> positions{};
    const std::span<int> chosen(positions.data(), static_cast<std::size_t>(match));
    CombinationAtRank(firstRank, picked, chosen);
    const std::size_t last = static_cast<std::size_t>(match - 1);
    std::uint64_t remaining = count;
    while (true) {
        std::uint64_t prefix = 0;
        for (std::size_t slot = 0; slot < last; ++slot) prefix |= numberBits[static_cast<std::size_t>(positions[slot])];
        const int start = positions[last];
        const int end = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(picked),
                                                                  static_cast<std::uint64_t>(start) + remaining));
        visit(prefix, start, end);
        remaining -= static_cast<std::uint64_t>(end - start);
        if (remaining == 0) return;
        positions[last] = picked - 1;
        if (NextCombination(chosen, picked) < 0) return;
    }
}

// The same rows one by one: visit(mask).
template <typename Visitor>
void VisitCombinationMasks(std::span<const std::uint64_t> numberBits, int match, std::uint64_t firstRank,
                           std::uint64_t count, Visitor&& visit) {
    VisitCombinationRuns(numberBits, match, firstRank, count, [&](std::uint64_t prefix, int start, int end) {
        for (int position = start; position < end; ++position) visit(prefix | numberBits[static_cast<std::size_t>(position)]);
    });
}

}  // namespace tesseron
