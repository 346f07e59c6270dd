#pragma once
// The most recent drawings of a game in the drawing order (DrawingOrder.h), oldest first:
// what the tables, the charts and the export of the analysis window work on.

#include "data/core/Database.h"
#include "data/core/DrawRecord.h"

#include <cstdint>
#include <vector>

namespace tesseron {

// The last `limit` drawings of the game's drawing order, oldest first; none for limit 0.
DbResult<std::vector<DrawRecord>> RecentDrawings(const Database& database, std::int32_t cpid, long limit);

}  // namespace tesseron
