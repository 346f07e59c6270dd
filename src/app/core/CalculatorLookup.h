#pragma once
// Which calculator the toolbar starts: one placed beside the program first, else a desktop
// calculator found on the search path.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tesseron {

// `searchPath` is a PATH-style list of folders separated by ':'.
std::optional<std::filesystem::path> FindCalculator(const std::filesystem::path& programFolder,
                                                    std::string_view searchPath);

}  // namespace tesseron
