#pragma once
// Applying an update script to the drawing database: the game's drawings are deleted and
// the script's drawings inserted in one transaction, with bound parameters. A script without
// a drawing of the game changes nothing, so an empty or foreign file never wipes a game.

#include "data/core/Database.h"
#include "maintenance/core/MaintenanceError.h"
#include "maintenance/core/UpdateScript.h"

#include <filesystem>

namespace tesseron {

// Larger downloads and script files are refused.
inline constexpr std::uintmax_t kUpdateScriptLimit = 64ull * 1024 * 1024;

struct UpdateOutcome {
    long drawingsBefore = 0;
    long drawingsAfter = 0;
    int skippedLines = 0;
};

MaintenanceResult<UpdateOutcome> ApplyUpdateScript(const Database& database, std::int32_t cpid,
                                                   const ParsedUpdateScript& script);

// Reads the script file (at most kUpdateScriptLimit bytes) and applies it.
MaintenanceResult<UpdateOutcome> ApplyUpdateScriptFile(const Database& database, std::int32_t cpid,
                                                       const std::filesystem::path& scriptFile);

// The summary line of an update: "drawings before B, after A, lines skipped S".
std::string UpdateSummary(const UpdateOutcome& outcome);

}  // namespace tesseron
