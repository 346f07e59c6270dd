#pragma once
// How long each number has been out: over a window of drawings (oldest first), for every
// number of the pool, how many drawings hold it, how many drawings came after its newest
// appearance, and its longest absence.

#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <vector>

namespace tesseron {

struct NumberGap {
    int number = 0;
    int timesDrawn = 0;
    // Window drawings after its newest appearance: 0 when the newest holds it, the window's
    // size when it never came.
    int currentGap = 0;
    // The longest run of consecutive window drawings without it, the runs before its first
    // and after its last appearance included.
    int longestGap = 0;
    // One of the numbers out the longest right now (see NumberGaps).
    bool longestAbsent = false;
};

// One entry per number 1..from, in order. The longest-absent mark goes to every number whose
// current gap is above 0 and at least the match-th largest current gap, so that about one
// drawing's worth of numbers is marked and ties widen the group.
std::vector<NumberGap> NumberGaps(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game);

}  // namespace tesseron
