#pragma once
// Where a run finds its files. The shipped, read-only files (language table, manual pages,
// matrices) sit beside the executable in a program folder, or in ../share/tesseron-lottery
// when installed as a package. The writable stores stay beside the executable while that
// folder holds the program's files and may be written; otherwise each user keeps them under
// $XDG_DATA_HOME/tesseron-lottery, so one installation serves several users.

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr std::string_view kPackageName = "tesseron-lottery";

struct ProgramPlace {
    std::filesystem::path shippedFolder;
    std::filesystem::path storeFolder;
};

// The environment the rule reads; empty strings stand for unset variables.
struct PlaceEnvironment {
    std::string dataHome;  // XDG_DATA_HOME
    std::string home;      // HOME
};

PlaceEnvironment CurrentPlaceEnvironment();

// Whether the running user may create files in `folder` (root included: a read-only mount
// still says no).
bool FolderIsWritable(const std::filesystem::path& folder);

// Decides both folders from the executable's folder. Fails only when the stores have to go to
// the user's data folder and neither XDG_DATA_HOME nor HOME names one.
std::expected<ProgramPlace, std::string> FindProgramPlace(
    const std::filesystem::path& executableFolder, const PlaceEnvironment& environment,
    const std::function<bool(const std::filesystem::path&)>& isWritable = FolderIsWritable);

// Creates the store folder and its inc/ on first start; the stores themselves are created
// from the shipped catalogue when first opened.
std::expected<void, std::string> PrepareStoreFolder(const std::filesystem::path& storeFolder);

}  // namespace tesseron
