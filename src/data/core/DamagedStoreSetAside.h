#pragma once
// A store file that cannot be opened is set aside rather than deleted: renamed in its folder
// with the date ("fangan.dll" -> "fangan-2026-12-12.dll", then "fangan-2026-12-12-2.dll"...),
// so the next open creates a fresh store and the old file is still there to be rescued.

#include <chrono>
#include <expected>
#include <filesystem>
#include <string>

namespace tesseron {

// The name the file now has; an error text when it could not be renamed (the file then stays).
std::expected<std::filesystem::path, std::string> SetAsideDamagedStore(const std::filesystem::path& store,
                                                                       std::chrono::year_month_day date);

}  // namespace tesseron
