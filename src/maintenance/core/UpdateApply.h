#pragma once
// Applying an update script to the drawing database. Every drawing of the script is checked
// as a drawing entered by hand is checked; those that pass are added, or correct the stored
// drawing of the same label, in one transaction with bound parameters. Stored drawings the
// script lacks are kept unless the caller asks to replace the game. A script without a valid
// drawing of the game changes nothing, so an empty or foreign file never wipes a game.
//
// Stored drawings are matched to the script's through an index by label: the work grows with
// the drawings of the game plus those of the script, never with their product.

#include "data/core/Database.h"
#include "data/core/LotteryGame.h"
#include "maintenance/core/MaintenanceError.h"
#include "maintenance/core/UpdateScript.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tesseron {

// Larger downloads and script files are refused.
inline constexpr std::uintmax_t kUpdateScriptLimit = 64ull * 1024 * 1024;

enum class UpdateMode {
    Merge,    // add and correct; stored drawings the script lacks stay
    Replace,  // the game holds exactly the script's valid drawings afterwards
};

// A drawing of the script that was left out, and why.
struct RefusedDrawing {
    enum class Reason { EmptyLabel, RepeatedLabel, NoNumbers, MainNumbers, Bonus };
    std::string label;
    Reason reason;
};

// A script read and checked against a game, not yet applied.
struct CheckedUpdate {
    std::vector<ScriptDrawing> drawings;  // valid ones only, labels trimmed and unique
    std::vector<RefusedDrawing> refused;
    int skippedLines = 0;
};

CheckedUpdate CheckUpdateScript(std::string_view text, const CurrentGame& game);
CheckedUpdate CheckUpdateScript(const ParsedUpdateScript& script, const CurrentGame& game);

struct UpdateOutcome {
    long drawingsBefore = 0;
    long drawingsAfter = 0;
    long added = 0;
    long corrected = 0;
    long unchanged = 0;
    long kept = 0;     // stored, not in the script, kept (Merge)
    long removed = 0;  // stored, not in the script, removed (Replace)
    int skippedLines = 0;
    std::vector<RefusedDrawing> refused;
};

// Progress (done, total) and a cancel flag, both optional; read from the thread that applies.
struct UpdateControl {
    std::function<void(std::int64_t, std::int64_t)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// How many stored drawings of the game the script lacks: what a replace would remove.
MaintenanceResult<long> CountDrawingsNotInUpdate(const Database& database, std::int32_t cpid,
                                                 const CheckedUpdate& update);

// Applies a checked script in one transaction. Fails with NoDrawingsForGame when it holds no
// valid drawing, with Cancelled (everything rolled back) when the cancel flag was set.
MaintenanceResult<UpdateOutcome> ApplyUpdate(const Database& database, std::int32_t cpid, const CheckedUpdate& update,
                                             UpdateMode mode, const UpdateControl& control = {});

// Reads and checks script text, then applies it.
MaintenanceResult<UpdateOutcome> ApplyUpdateScript(const Database& database, const CurrentGame& game,
                                                   std::string_view text, UpdateMode mode = UpdateMode::Merge);

// Reads a script file of at most kUpdateScriptLimit bytes, which must be a regular file.
MaintenanceResult<std::string> ReadUpdateScriptFile(const std::filesystem::path& scriptFile);

// The summary line of an update:
// "drawings before B, after A: added N, corrected C, unchanged U, kept K, removed R; lines skipped S, drawings refused
// F".
std::string UpdateSummary(const UpdateOutcome& outcome);

// "LABEL: why" for one refused drawing, in English (the command line and logs).
std::string RefusalText(const RefusedDrawing& refused, const CurrentGame& game);

}  // namespace tesseron
