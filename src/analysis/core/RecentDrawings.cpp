#include "analysis/core/RecentDrawings.h"

#include <algorithm>

namespace tesseron {

DbResult<std::vector<DrawRecord>> RecentDrawings(const Database& database, std::int32_t cpid, long limit) {
    if (limit <= 0) return std::vector<DrawRecord>{};
    // Newest first with a limit, so a count of 30 reads 30 rows, not the whole history.
    auto rows = database.Query(
        "SELECT cpid, lotissue, result, result2, result3 FROM FL_Issue WHERE cpid = ? "
        "ORDER BY lotissue COLLATE DRAWORDER DESC LIMIT ?",
        {std::int64_t{cpid}, std::int64_t{limit}});
    if (!rows) return std::unexpected(rows.error());
    std::vector<DrawRecord> drawings;
    drawings.reserve(rows->RecordCount());
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        drawings.push_back(DrawRecord{static_cast<std::int32_t>(rows->Number("cpid")), rows->Text("lotissue"),
                                      rows->Text("result"), rows->Text("result2"), rows->Text("result3")});
    }
    std::reverse(drawings.begin(), drawings.end());
    return drawings;
}

}  // namespace tesseron
