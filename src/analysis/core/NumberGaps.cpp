/*
 * Walks the drawings from oldest to newest, updating each number's count and longest gap from the
 * drawing's main-number mask. Afterwards it derives the current gaps and the longest-absent mark.
 * lastSeen starts at -1, so a first appearance at index i counts the i drawings before it as a
 * gap.
 */
#include "analysis/core/NumberGaps.h"

#include "analysis/core/DrawingMainNumbers.h"

#include <algorithm>
#include <functional>

namespace tesseron {

std::vector<NumberGap> NumberGaps(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game) {
    const int pool = StatisticsPool(game);
    const int size = static_cast<int>(oldestFirst.size());
    std::vector<NumberGap> gaps(static_cast<std::size_t>(pool));
    std::vector<int> lastSeen(static_cast<std::size_t>(pool), -1);
    for (int number = 1; number <= pool; ++number) gaps[static_cast<std::size_t>(number - 1)].number = number;
    for (int index = 0; index < size; ++index) {
        const std::uint64_t numbers = MainNumbersOf(oldestFirst[static_cast<std::size_t>(index)], game).numbers;
        for (int number = 1; number <= pool; ++number) {
            if ((numbers >> number & 1U) == 0) continue;
            NumberGap& gap = gaps[static_cast<std::size_t>(number - 1)];
            int& last = lastSeen[static_cast<std::size_t>(number - 1)];
            // A number seen at indexes 2 and 6 gives a gap of 2 before index 2 (2 - (-1) - 1) and
            // a gap of 3 between them.
            gap.longestGap = std::max(gap.longestGap, index - last - 1);
            ++gap.timesDrawn;
            last = index;
        }
    }
    for (NumberGap& gap : gaps) {
        // For a number never drawn, lastSeen stays -1 and currentGap equals the window size. This
        // step also counts the run after the last appearance toward longestGap.
        gap.currentGap = size - 1 - lastSeen[static_cast<std::size_t>(gap.number - 1)];
        gap.longestGap = std::max(gap.longestGap, gap.currentGap);
    }
    const int places = StatisticsPlaces(game);
    if (pool > 0 && places > 0) {
        std::vector<int> current;
        current.reserve(gaps.size());
        for (const NumberGap& gap : gaps) current.push_back(gap.currentGap);
        std::sort(current.begin(), current.end(), std::greater<>());
        // The threshold is the places-th largest current gap, or the smallest gap when places
        // exceeds the pool. Requiring currentGap > 0 keeps the newest drawing's numbers unmarked,
        // and when every gap is 0 nothing is marked.
        const int threshold = current[static_cast<std::size_t>(std::min(places, pool) - 1)];
        for (NumberGap& gap : gaps) gap.longestAbsent = gap.currentGap > 0 && gap.currentGap >= threshold;
    }
    return gaps;
}

}  // namespace tesseron
