/*
 * A new raw list discards the filtered store and shows raw. A single shown ticket is fetched
 * through the same range visit that paging uses.
 */
#include "combos/core/CombinationList.h"

namespace tesseron {

void CombinationList::ReplaceRaw(RawCombinations raw) {
    raw_ = std::move(raw);
    filtered_ = SurvivorSet();
    filteredShown_ = false;
}

void CombinationList::ReplaceFiltered(SurvivorSet survivors, bool show) {
    filtered_ = std::move(survivors);
    // A run with show false leaves filteredShown_ as it was.
    if (show) filteredShown_ = true;
}

TicketNumbers CombinationList::ShownTicket(std::int64_t ticket) const {
    TicketNumbers found{};
    VisitShown(ticket, ticket, [&](std::int64_t, const TicketNumbers& numbers) { found = numbers; });
    return found;
}

}  // namespace tesseron
