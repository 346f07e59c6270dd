#pragma once
// Export of the most recent drawings as a drawing text file: one line a drawing, oldest first,
// label, numbers and bonus exactly as stored, every line ending in CR LF.

#include "data/core/Database.h"
#include "data/core/DrawRecord.h"

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace tesseron {

std::string DrawingFileText(const std::vector<DrawRecord>& oldestFirst);

// Writes the last `limit` drawings of the game (none for 0) to `target` through a temporary
// file; the count of drawings written, or the reason it failed (the target is then untouched).
std::expected<int, std::string> ExportDrawings(const Database& database, std::int32_t cpid, long limit,
                                               const std::filesystem::path& target);

}  // namespace tesseron
