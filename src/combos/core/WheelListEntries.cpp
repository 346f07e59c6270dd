/*
 * Builds one entry per wheel size from FirstWheelSize to LastWheelSize inclusive, counting the
 * tickets in each size's file.
 */
#include "combos/core/WheelListEntries.h"

#include "combos/core/WheelTable.h"

namespace tesseron {

std::vector<WheelListEntry> WheelListEntries(const WheelList& list, const std::filesystem::path& incFolder) {
    std::vector<WheelListEntry> entries;
    for (int wheelSize = list.FirstWheelSize(); wheelSize <= list.LastWheelSize(); ++wheelSize) {
        const auto count = CountWheelTableTickets(incFolder / list.FileName(wheelSize));
        // An unreadable file still gets an entry and item text, counted as 0, while ticketCount
        // stays empty.
        WheelListEntry entry{wheelSize, std::nullopt, list.ItemText(wheelSize, count ? *count : 0)};
        if (count) entry.ticketCount = *count;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace tesseron
