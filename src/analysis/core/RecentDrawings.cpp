#include "analysis/core/RecentDrawings.h"

#include <algorithm>

namespace tesseron {

DbResult<std::vector<DrawRecord>> RecentDrawings(const Database& database, std::int32_t cpid, long limit) {
    if (limit <= 0) return std::vector<DrawRecord>{};
    // Newest first with a limit, so a count of 30 reads 30 rows, not the whole history.
    auto drawings = ReadNewestDrawings(database, cpid, static_cast<std::size_t>(limit));
    if (!drawings) return std::unexpected(drawings.error());
    std::reverse(drawings->begin(), drawings->end());
    return drawings;
}

}  // namespace tesseron
