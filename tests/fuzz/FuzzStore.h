#pragma once
// One drawing database for the whole fuzzing process, in a folder of its own under /dev/shm
// (or the temporary folder), removed at exit. Harnesses that store what they parsed empty
// their game before each case.

#include "FuzzTarget.h"
#include "data/core/DrawDatabase.h"

#include <cstdlib>
#include <optional>

namespace tesseron::fuzz {

inline const Database& FuzzDrawDatabase() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = "/dev/shm";
        std::error_code error;
        if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "tesseron-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) FuzzFailure("cannot make the store's folder");
        std::filesystem::create_directories(std::filesystem::path(pattern) / "inc");
        return std::filesystem::path(pattern);
    }();
    static std::optional<Database> database;
    if (!database) {
        auto opened = OpenDrawDatabase(folder);
        if (!opened) FuzzFailure("cannot open the store: " + opened.error().message);
        database.emplace(std::move(*opened));
        std::atexit([] {
            database.reset();
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    }
    return *database;
}

}  // namespace tesseron::fuzz
