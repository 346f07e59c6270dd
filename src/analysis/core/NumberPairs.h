#pragma once
// Which numbers come together: for every pair of pool numbers, how many drawings of a window
// hold both.

#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <vector>

namespace tesseron {

class PairCounts {
public:
    PairCounts() = default;
    explicit PairCounts(int pool);

    int Pool() const { return pool_; }
    // Symmetric; 0 for a == b and for numbers outside 1..pool.
    int Count(int a, int b) const;
    void Add(int a, int b);
    // The largest count of any pair (0 for none): the top of the grid's colour scale.
    int Largest() const { return largest_; }

private:
    int pool_ = 0;
    int largest_ = 0;
    std::vector<int> counts_;  // (pool + 1) squared, both halves kept for direct lookup
};

struct NumberPair {
    int first = 0;   // the smaller number
    int second = 0;  // the larger number
    int count = 0;
    friend bool operator==(const NumberPair&, const NumberPair&) = default;
};

PairCounts NumberPairs(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game);

// Every pair that came together at least once: by count descending, then first, then second.
std::vector<NumberPair> StrongestPairs(const PairCounts& counts);

}  // namespace tesseron
