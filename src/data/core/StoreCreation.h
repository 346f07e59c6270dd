#pragma once
// Creating a store from nothing: the file is built under a temporary name carrying this
// process's id and renamed into place only when complete, so an interrupted first run never
// leaves half a store behind, and the next start removes what a killed one left.

#include "data/core/Database.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace tesseron {

// A store made whole beside its place before it takes it: "<store>.new-<pid>", and SQLite's
// journal of it, "<store>.new-<pid>-journal". A created store and a restored one are named so.
inline constexpr std::string_view kNewStoreMarker = ".new-";

using StoreFiller = std::function<DbResult<void>(const Database&)>;

// Opens `file` with `key`. A missing file, or one of zero length (it holds nothing to lose),
// is created with `fill` first. A store that opens but lacks one of `tables` is reported as
// damaged, naming the table, and left exactly as it is.
DbResult<Database> OpenOrCreateStore(const std::filesystem::path& file, std::string_view key, const StoreFiller& fill,
                                     std::initializer_list<std::string_view> tables);

}  // namespace tesseron
