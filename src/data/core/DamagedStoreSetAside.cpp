/*
 * Renames a damaged store in its own folder to its stem, the given date as YYYY-MM-DD, an optional
 * copy number and its extension.
 */
#include "data/core/DamagedStoreSetAside.h"

#include <cstdio>
#include <system_error>

namespace tesseron {

std::expected<std::filesystem::path, std::string> SetAsideDamagedStore(const std::filesystem::path& store,
                                                                       std::chrono::year_month_day date) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(store, error)) return std::unexpected("no file " + store.string());
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    const std::string stem = store.stem().string() + '-' + day;
    const std::string extension = store.extension().string();
    // An earlier file set aside the same day is never overwritten.
    for (int copy = 1; copy < 1000; ++copy) {
        const std::string suffix = copy == 1 ? std::string() : '-' + std::to_string(copy);
        const std::filesystem::path target = store.parent_path() / (stem + suffix + extension);
        if (std::filesystem::exists(target, error)) continue;
        std::filesystem::rename(store, target, error);
        // A failed rename returns the system's message, and the store keeps its old name.
        if (error) return std::unexpected(error.message());
        return target;
    }
    return std::unexpected("too many files set aside in " + store.parent_path().string());
}

}  // namespace tesseron
