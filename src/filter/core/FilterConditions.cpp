/*
 * Holds the fixed table of filter conditions and derives from it the order their stages run in, by
 * inverting the table's stage column; both are built once, on first call, and returned by
 * reference.
 */
#include "filter/core/FilterConditions.h"

#include <algorithm>

namespace tesseron {

const std::array<FilterCondition, kFilterConditionCount>& FilterConditions() {
    using S = FilterStatistic;
    // Each entry reads: statistic, parameter, lower box, upper box, stage. HistoryMatch alone has
    // no lower box (-1). Stage order differs from index order: PrimeCount, last by index, runs
    // twelfth.
    static const std::array<FilterCondition, kFilterConditionCount> conditions{{
        {S::Sum, 0, 0, 1, 1},
        {S::OddCount, 0, 2, 3, 2},
        {S::Mod3ZeroCount, 0, 4, 5, 3},
        {S::Mod3OneCount, 0, 6, 7, 4},
        {S::Mod3TwoCount, 0, 8, 9, 5},
        {S::Mod5ZeroCount, 0, 10, 11, 6},
        {S::ConsecutiveCount, 0, 12, 13, 7},
        {S::AcValue, 0, 14, 15, 8},
        {S::RepeatCount, 0, 16, 17, 9},
        {S::MinNumber, 0, 18, 19, 10},
        {S::MaxNumber, 0, 20, 21, 11},
        {S::FixedNumbers, 0, 22, 23, 13},
        {S::SmallCount, 0, 24, 25, 14},
        {S::ZoneCount, 1, 26, 27, 15},
        {S::ZoneCount, 2, 28, 29, 16},
        {S::ZoneCount, 3, 30, 31, 17},
        {S::Span, 0, 32, 33, 18},
        {S::HistoryMatch, 0, -1, 34, 35},
        {S::RowCount, 1, 36, 37, 19},
        {S::RowCount, 2, 38, 39, 20},
        {S::RowCount, 3, 40, 41, 21},
        {S::RowCount, 4, 42, 43, 22},
        {S::RowCount, 5, 44, 45, 23},
        {S::RowCount, 6, 46, 47, 24},
        {S::ColumnCount, 6, 48, 49, 32},
        {S::ColumnCount, 5, 50, 51, 31},
        {S::ColumnCount, 4, 52, 53, 30},
        {S::ColumnCount, 3, 54, 55, 29},
        {S::ColumnCount, 2, 56, 57, 28},
        {S::ColumnCount, 1, 58, 59, 27},
        {S::RowCount, 7, 60, 61, 25},
        {S::RowCount, 8, 62, 63, 26},
        {S::ColumnCount, 7, 64, 65, 33},
        {S::ColumnCount, 8, 66, 67, 34},
        {S::PrimeCount, 0, 68, 69, 12},
    }};
    return conditions;
}

const std::array<int, kFilterConditionCount>& FilterStageOrder() {
    static const std::array<int, kFilterConditionCount> order = [] {
        std::array<int, kFilterConditionCount> byStage{};
        const auto& conditions = FilterConditions();
        // Condition i goes to slot stage - 1, so HistoryMatch (index 17, stage 35) lands last.
        // This needs each stage 1..35 exactly once; a repeated stage would overwrite a slot and
        // leave another at 0.
        for (int i = 0; i < kFilterConditionCount; ++i) byStage[static_cast<std::size_t>(conditions[i].stage - 1)] = i;
        return byStage;
    }();
    return order;
}

}  // namespace tesseron
