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
    const auto runEnd = [&](int start) {
        return static_cast<int>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(picked), static_cast<std::uint64_t>(start) + remaining));
    };
    if (last == 0) {
        visit(std::uint64_t{0}, positions[0], runEnd(positions[0]));
        return;
    }
    while (true) {
        std::uint64_t stem = 0;
        for (std::size_t slot = 0; slot + 1 < last; ++slot)
            stem |= numberBits[static_cast<std::size_t>(positions[slot])];
        // Runs are short (a few rows on average), so the step from one run to the next is a
        // good part of the walk: the slot before the last steps here, in registers, and only
        // its carry into the slots before it goes through the general step.
        int before = positions[last - 1];
        int start = positions[last];
        while (true) {
            const int end = runEnd(start);
            visit(stem | numberBits[static_cast<std::size_t>(before)], start, end);
            remaining -= static_cast<std::uint64_t>(end - start);
            if (remaining == 0) return;
            if (before + 2 >= picked) break;
            ++before;
            start = before + 1;
        }
        positions[last - 1] = before;
        positions[last] = picked - 1;
        if (NextCombination(chosen, picked) < 0) return;
    }
}

// The same rows one by one: visit(mask).
template <typename Visitor>
void VisitCombinationMasks(std::span<const std::uint64_t> numberBits, int match, std::uint64_t firstRank,
                           std::uint64_t count, Visitor&& visit) {
    VisitCombinationRuns(numberBits, match, firstRank, count, [&](std::uint64_t prefix, int start, int end) {
        for (int position = start; position < end; ++position)
            visit(prefix | numberBits[static_cast<std::size_t>(position)]);
    });
}

}  // namespace tesseron
