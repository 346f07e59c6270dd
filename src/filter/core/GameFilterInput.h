#pragma once
// What the filter and the automatic scheme read of one game, built in one place for the
// combination tab and the command line alike: the game's stored drawings (newest first, as the
// store reads them) turned into positions, the reference drawing, and the scheme's window.

#include "combos/core/TicketNumbers.h"
#include "data/core/DrawRecord.h"
#include "filter/core/FilterEngine.h"

#include <span>
#include <vector>

namespace tesseron {

// `drawings` are the current game's only: another lottery's history says nothing of this one.
// The history is taken only when HistoryMatch is checked, the one condition that reads it.
FilterInput GameFilterInput(int from, int match, const FilterSettings& settings, const TicketNumbers& reference,
                            std::span<const DrawRecord> drawings);

// The automatic scheme's drawings: the same store order turned round, oldest first, so that
// its window of the last drawings ends at the newest.
std::vector<TicketNumbers> AutomaticSchemeDrawings(std::span<const DrawRecord> drawings, int match);

}  // namespace tesseron
