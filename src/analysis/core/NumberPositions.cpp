/*
 * Counts, for each place of the sorted main numbers and each pool number, how many drawings of a
 * window put that number at that place. NumberPositions sizes a PositionCounts from the game and
 * makes one Add per place per drawing. OccurringPlaces then walks the grid place by place and
 * keeps only the cells that are not zero.
 */
#include "analysis/core/NumberPositions.h"

#include "analysis/core/DrawingMainNumbers.h"

#include <algorithm>

namespace tesseron {

// Negative sizes become 0, which gives an empty grid. Each place gets a row of pool + 1 cells so
// that a number indexes its cell directly, and cell 0 of each row stays unused.
PositionCounts::PositionCounts(int places, int pool)
    : places_(std::max(places, 0)),
      pool_(std::max(pool, 0)),
      counts_(static_cast<std::size_t>(places_ * (pool_ + 1)), 0) {}

int PositionCounts::Count(int place, int number) const {
    if (place < 1 || place > places_ || number < 1 || number > pool_) return 0;
    // Example: with pool 49, place 2 and number 7 use index 1 * 50 + 7 = 57.
    return counts_[static_cast<std::size_t>((place - 1) * (pool_ + 1) + number)];
}

void PositionCounts::Add(int place, int number) {
    // A number outside 1..pool, such as 0, is dropped without a count.
    if (place < 1 || place > places_ || number < 1 || number > pool_) return;
    ++counts_[static_cast<std::size_t>((place - 1) * (pool_ + 1) + number)];
}

PositionCounts NumberPositions(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game) {
    PositionCounts counts(StatisticsPlaces(game), StatisticsPool(game));
    for (const DrawRecord& drawing : oldestFirst) {
        const DrawingMainNumbers main = MainNumbersOf(drawing, game);
        for (int place = 1; place <= counts.Places(); ++place) {
            // byPlace must hold at least Places() entries, since each place up to Places() is read
            // from it.
            counts.Add(place, main.byPlace[static_cast<std::size_t>(place - 1)]);
        }
    }
    return counts;
}

std::vector<PlaceCount> OccurringPlaces(const PositionCounts& counts) {
    std::vector<PlaceCount> occurring;
    for (int place = 1; place <= counts.Places(); ++place) {
        for (int number = 1; number <= counts.Pool(); ++number) {
            if (const int count = counts.Count(place, number); count > 0) occurring.push_back({place, number, count});
        }
    }
    return occurring;
}

}  // namespace tesseron
