#pragma once
// What a tab hands to the coverage window: its tickets in one of three forms, and the pool.
// The window reads the current game when it starts the count.

#include "combos/core/TicketCoverage.h"

#include <QMetaType>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tesseron {

struct CoverageJob {
    // A ticket file, read as the command line reads it (the prize check's loaded file)...
    std::filesystem::path file;
    // ...or ticket lines in memory, read the same way (a wheel's lines)...
    std::string lines;
    // ...or the tickets already as number masks (the combination list), when `lines` and
    // `file` are empty.
    std::shared_ptr<const std::vector<NumberMask>> tickets;
    // The player's numbers; 0 takes every number on the tickets.
    NumberMask pool = 0;
};

}  // namespace tesseron

Q_DECLARE_METATYPE(tesseron::CoverageJob)
