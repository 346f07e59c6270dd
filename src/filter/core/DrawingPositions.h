#pragma once
// Stored drawings as the filter and the automatic scheme measure them: each result text parsed
// and sorted, its first `match` numbers at positions 1..match. A drawing stored with fewer
// numbers reads 0 at the positions it lacks (never a number left over from another drawing).

#include "combos/core/TicketNumbers.h"
#include "data/core/DrawRecord.h"

#include <span>
#include <vector>

namespace tesseron {

TicketNumbers DrawingPositions(const DrawRecord& drawing, int match);

// The same for every drawing, in the order given.
std::vector<TicketNumbers> DrawingPositions(std::span<const DrawRecord> drawings, int match);

}  // namespace tesseron
