/*
 * Decides where a run reads shipped files and where it keeps writable stores, working from the
 * executable's folder and the XDG environment. FindProgramPlace picks the shipped folder by where
 * res.dll lies. It keeps the stores beside the executable only when that folder is also the
 * shipped one and writable; otherwise the stores go under the user's data folder.
 * PrepareStoreFolder then creates that folder. Writability is passed in as a function, so the rule
 * can be tried with any answer.
 */
#include "app/core/ProgramPlace.h"

#include "app/core/LanguageTable.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace tesseron {

namespace {

// The language table serves as the marker of a folder holding the program's files.
bool HoldsProgramFiles(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / std::string(kLanguageTableName), error);
}

// An unset variable becomes an empty string, as PlaceEnvironment expects.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

PlaceEnvironment CurrentPlaceEnvironment() { return {Variable("XDG_DATA_HOME"), Variable("HOME")}; }

// Creating entries in a folder needs both write and search permission, so both bits are asked for.
bool FolderIsWritable(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

std::expected<ProgramPlace, std::string> FindProgramPlace(
    const std::filesystem::path& executableFolder, const PlaceEnvironment& environment,
    const std::function<bool(const std::filesystem::path&)>& isWritable) {
    ProgramPlace place;
    const std::filesystem::path installed =
        (executableFolder.parent_path() / "share" / std::string(kPackageName)).lexically_normal();
    const bool ownFolder = HoldsProgramFiles(executableFolder);
    // A folder that holds neither keeps today's behaviour: everything beside the executable,
    // where the missing language table is reported as before.
    place.shippedFolder = ownFolder || !HoldsProgramFiles(installed) ? executableFolder : installed;
    // In the installed layout the stores never stay beside the executable, even when that folder
    // is writable.
    if (place.shippedFolder == executableFolder && isWritable(executableFolder)) {
        place.storeFolder = executableFolder;
        return place;
    }
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    std::filesystem::path dataHome = environment.dataHome;
    // An empty or relative value falls back to HOME/.local/share, and only a missing HOME then
    // fails.
    if (dataHome.empty() || dataHome.is_relative()) {
        if (environment.home.empty())
            return std::unexpected("neither XDG_DATA_HOME nor HOME names a folder for the user's data");
        dataHome = std::filesystem::path(environment.home) / ".local" / "share";
    }
    place.storeFolder = dataHome / std::string(kPackageName);
    return place;
}

std::expected<void, std::string> PrepareStoreFolder(const std::filesystem::path& storeFolder) {
    std::error_code error;
    // One call makes the store folder and inc together; folders that already exist are no error.
    std::filesystem::create_directories(storeFolder / "inc", error);
    if (error) return std::unexpected(storeFolder.string() + ": " + error.message());
    return {};
}

}  // namespace tesseron
