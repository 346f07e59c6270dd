#pragma once
// The saved state "inc/fangan.dll": one table lastsave of 70 text value columns No1..No70
// and a text column key naming the row. Created empty when it is missing.

#include "data/core/Database.h"

#include <filesystem>

namespace tesseron {

inline constexpr std::string_view kStateStorePassword = "kobrafen";
inline constexpr int kStateValueColumns = 70;

std::filesystem::path StateStorePath(const std::filesystem::path& programFolder);

DbResult<Database> OpenStateStore(const std::filesystem::path& programFolder);

}  // namespace tesseron
