#pragma once
// The oracle of the filter: the stage-by-stage run of the filter button, over a materialised list.
// The list is copied, then each checked stage in its fixed order scans the survivors of the
// stage before and copies those it keeps into a scratch list that replaces the list.

#include "ReferenceStatistics.h"
#include "combos/core/TicketNumbers.h"
#include "filter/core/FilterEngine.h"

#include <cstdint>
#include <vector>

namespace tesseron::oracle {

struct ReferenceResult {
    bool conditionChecked = false;
    std::vector<std::int64_t> kept;  // raw row indexes, in list order
};

// The statistic that condition `condition` bounds (not FixedNumbers or HistoryMatch).
int StatisticOf(int condition, const Positions& c, const FilterInput& input, const Positions& reference);

ReferenceResult ReferenceFilter(const std::vector<TicketNumbers>& rawList, const FilterInput& input);

}  // namespace tesseron::oracle
