#pragma once
// The working list of tickets: the raw store, the filtered store and which of them is shown.
// Tickets are numbered from 1 in either store; paging and saving read the shown store.

#include "combos/core/RawCombinations.h"
#include "combos/core/SurvivorSet.h"

#include <cstdint>

namespace tesseron {

class CombinationList {
public:
    const RawCombinations& Raw() const { return raw_; }
    const SurvivorSet& Filtered() const { return filtered_; }
    bool FilteredShown() const { return filteredShown_; }

    std::int64_t RawCount() const { return raw_.Count(); }
    std::int64_t FilteredCount() const { return filtered_.Count(); }
    std::int64_t ShownCount() const { return filteredShown_ ? FilteredCount() : RawCount(); }

    // A new full combination or hand-over: the raw list is replaced and shown. The old
    // filtered store is dropped with it, since its rows named rows of the old list.
    void ReplaceRaw(RawCombinations raw);
    void ClearFilteredShown() { filteredShown_ = false; }
    // A finished filter run over the current raw list. `show` is set when a condition was
    // applied; a run without one leaves the shown store as it was.
    void ReplaceFiltered(SurvivorSet survivors, bool show);

    // Shown ticket number `ticket` (from 1); all zeros outside the list.
    TicketNumbers ShownTicket(std::int64_t ticket) const;

    // visit(ticketNumber, numbers) for shown tickets first .. last (from 1, both included).
    template <typename Visitor>
    void VisitShown(std::int64_t first, std::int64_t last, Visitor&& visit) const {
        if (!filteredShown_) {
            raw_.VisitRange(first - 1, last,
                            [&](std::int64_t index, const TicketNumbers& numbers) { visit(index + 1, numbers); });
            return;
        }
        raw_.VisitSurvivors(filtered_, first - 1, last,
                            [&](std::int64_t ordinal, const TicketNumbers& numbers) { visit(ordinal + 1, numbers); });
    }

private:
    RawCombinations raw_;
    SurvivorSet filtered_;
    bool filteredShown_ = false;
};

}  // namespace tesseron
