#pragma once
// Which numbers come at which place: for each place k of the sorted drawing (the k-th
// smallest main number), how many drawings of a window hold each number there.

#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <vector>

namespace tesseron {

class PositionCounts {
public:
    PositionCounts() = default;
    PositionCounts(int places, int pool);

    int Places() const { return places_; }
    int Pool() const { return pool_; }
    // 0 outside places 1..Places() and numbers 1..Pool().
    int Count(int place, int number) const;
    void Add(int place, int number);

private:
    int places_ = 0;
    int pool_ = 0;
    std::vector<int> counts_;  // places by (pool + 1)
};

struct PlaceCount {
    int place = 0;
    int number = 0;
    int count = 0;
    friend bool operator==(const PlaceCount&, const PlaceCount&) = default;
};

PositionCounts NumberPositions(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game);

// Every (place, number) that occurs at least once, by place, then number.
std::vector<PlaceCount> OccurringPlaces(const PositionCounts& counts);

}  // namespace tesseron
