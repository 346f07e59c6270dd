#pragma once
// The 35 filter conditions: which statistic each one bounds, its bound boxes, and the order in
// which the stages run (which is not the index order).

#include "filter/core/FilterSettings.h"

#include <array>

namespace tesseron {

enum class FilterStatistic {
    Sum,
    OddCount,
    Mod3ZeroCount,
    Mod3OneCount,
    Mod3TwoCount,
    Mod5ZeroCount,
    ConsecutiveCount,
    AcValue,
    RepeatCount,
    MinNumber,
    MaxNumber,
    FixedNumbers,
    SmallCount,
    ZoneCount,
    Span,
    HistoryMatch,
    RowCount,
    ColumnCount,
    PrimeCount,
};

struct FilterCondition {
    FilterStatistic statistic;
    int parameter;  // the zone, row or column number; 0 otherwise
    int lowerBox;   // -1 for HistoryMatch, which has only its upper box
    int upperBox;
    int stage;  // 1 .. 35, the position of the stage in a run
};

// Indexed by condition number 0 .. 34.
const std::array<FilterCondition, kFilterConditionCount>& FilterConditions();

// Condition numbers in the order their stages run: Sum first, HistoryMatch last.
const std::array<int, kFilterConditionCount>& FilterStageOrder();

inline constexpr int kFixedNumbersCondition = 11;
inline constexpr int kHistoryMatchCondition = 17;
inline constexpr int kHistoryMatchBox = 34;

}  // namespace tesseron
