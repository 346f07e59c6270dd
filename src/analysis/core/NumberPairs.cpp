/*
 * Counts, for each pair of different numbers, how many drawings hold both. The counts live in a
 * square table filled both ways round, so Count(a, b) and Count(b, a) agree. NumberPairs lists
 * each drawing's numbers from its mask in ascending order and adds every pair once. StrongestPairs
 * then reads the upper triangle into a list sorted by count.
 */
#include "analysis/core/NumberPairs.h"

#include "analysis/core/DrawingMainNumbers.h"

#include <algorithm>

namespace tesseron {

// A negative pool becomes 0. The table has pool + 1 rows and columns so numbers index it directly,
// leaving row and column 0 unused.
PairCounts::PairCounts(int pool)
    : pool_(std::max(pool, 0)), counts_(static_cast<std::size_t>((pool_ + 1) * (pool_ + 1)), 0) {}

int PairCounts::Count(int a, int b) const {
    // Out-of-range or equal numbers give 0 instead of reading outside the table.
    if (a < 1 || b < 1 || a > pool_ || b > pool_ || a == b) return 0;
    return counts_[static_cast<std::size_t>(a * (pool_ + 1) + b)];
}

void PairCounts::Add(int a, int b) {
    if (a < 1 || b < 1 || a > pool_ || b > pool_ || a == b) return;
    const int count = ++counts_[static_cast<std::size_t>(a * (pool_ + 1) + b)];
    ++counts_[static_cast<std::size_t>(b * (pool_ + 1) + a)];
    // largest_ tracks the highest count any pair has reached; only Add changes it.
    largest_ = std::max(largest_, count);
}

PairCounts NumberPairs(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game) {
    PairCounts counts(StatisticsPool(game));
    std::vector<int> numbers;
    for (const DrawRecord& drawing : oldestFirst) {
        const std::uint64_t held = MainNumbersOf(drawing, game).numbers;
        numbers.clear();
        for (int number = 1; number <= counts.Pool(); ++number) {
            if (held >> number & 1U) numbers.push_back(number);
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            for (std::size_t j = i + 1; j < numbers.size(); ++j) counts.Add(numbers[i], numbers[j]);
        }
    }
    return counts;
}

std::vector<NumberPair> StrongestPairs(const PairCounts& counts) {
    std::vector<NumberPair> pairs;
    for (int a = 1; a <= counts.Pool(); ++a) {
        for (int b = a + 1; b <= counts.Pool(); ++b) {
            // Pairs never drawn together are left out of the list.
            if (const int count = counts.Count(a, b); count > 0) pairs.push_back({a, b, count});
        }
    }
    // Built in (a, b) order already: a stable sort by count keeps it within equal counts.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const NumberPair& left, const NumberPair& right) { return left.count > right.count; });
    return pairs;
}

}  // namespace tesseron
