#pragma once
// Creating a store from nothing: the file is built under a temporary name and renamed into
// place only when complete, so an interrupted first run never leaves half a store behind.

#include "data/core/Database.h"

#include <filesystem>
#include <functional>

namespace tesseron {

using StoreFiller = std::function<DbResult<void>(const Database&)>;

// Opens `file` with `key`; when the file is missing, creates it with `fill` first.
DbResult<Database> OpenOrCreateStore(const std::filesystem::path& file, std::string_view key,
                                     const StoreFiller& fill);

}  // namespace tesseron
