#pragma once
// The items a matrix list shows: each wheel size with the number of tickets its shipped file
// really holds, so that the item text and the wheel always agree.

#include "combos/core/WheelCatalogue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesseron {

struct WheelListEntry {
    int wheelSize;
    std::optional<int> ticketCount;  // nullopt when the file cannot be read
    std::string text;                // "8-6-5 = 4"; a file that cannot be read counts 0 tickets
};

// One entry per item of the list, in ListIndex order, counting the files in `incFolder`.
std::vector<WheelListEntry> WheelListEntries(const WheelList& list, const std::filesystem::path& incFolder);

}  // namespace tesseron
