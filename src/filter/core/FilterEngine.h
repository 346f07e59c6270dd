#pragma once
// The filter: which rows of the raw list satisfy every checked condition. The result is the
// same as running the checked stages one after another in their fixed order, each keeping
// its survivors in list order; since every stage keeps a row or not by that row alone, one
// pass that asks all checked conditions of each row gives it, and the pass is spread over
// all cores by blocks of rows whose results are put back in order.
//
// A run never touches the list it reads: its result is applied only when it completes, so a
// cancelled or failed run leaves the previous filtered list as it was.

#include "combos/core/CombinationList.h"
#include "combos/core/TicketNumbers.h"
#include "filter/core/FilterSettings.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <vector>

namespace tesseron {

struct FilterInput {
    int from = 49;
    int match = 6;
    FilterSettings settings;
    // RepeatCount's reference drawing R_1 .. R_match (the drawing panel); 0 where a box is empty.
    TicketNumbers reference{};
    // HistoryMatch's drawings: each stored drawing of the current game, its first `match`
    // numbers in ascending order, 0 where it has fewer.
    std::vector<TicketNumbers> history;
};

struct FilterControl {
    // Set from any thread to stop the run; the run then fails with Cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // progress(rowsDone, rowCount), called on the thread that runs the filter.
    std::function<void(std::int64_t, std::int64_t)> progress;
    int threads = 0;                                 // 0: one per core
    int blockSize = SurvivorSet::kLargestBlockSize;  // a power of two up to 65536
};

struct FilterOutcome {
    bool conditionApplied = false;  // at least one condition was checked
    SurvivorSet survivors;
    std::int64_t removed = 0;
    std::int64_t remaining = 0;
};

enum class FilterFailure { Cancelled, OutOfMemory };

std::expected<FilterOutcome, FilterFailure> RunFilter(const RawCombinations& raw, const FilterInput& input,
                                                      const FilterControl& control = {});

// The end of a run: the survivors become the filtered list, shown when a condition applied.
void ApplyFilterOutcome(CombinationList& list, FilterOutcome outcome);

}  // namespace tesseron
