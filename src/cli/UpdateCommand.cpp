// tesseron-cli update-script --game ID [--out FILE]: publishes a game's drawings as an update
// script. tesseron-cli update --game ID (--file FILE.sql | --url URL): applies one.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "common/ReplaceFile.h"
#include "data/core/DrawDatabase.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateScriptWriter.h"

#include <ostream>

namespace tesseron::cli {

namespace {
constexpr const char* kScriptUsage = "usage: tesseron-cli [--folder DIR] update-script --game ID [--out FILE]\n";
constexpr const char* kUpdateUsage =
    "usage: tesseron-cli [--folder DIR] update --game ID (--file FILE.sql | --url URL)\n";
}  // namespace

int RunUpdateScriptCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto outFile = arguments.TakeOption("--out");
    const auto gameId = gameText ? ParseGameId(context, *gameText) : std::optional<std::int32_t>{};
    if (!gameId || arguments.HasLeftovers()) {
        context.err << kScriptUsage;
        return kExitBadInput;
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    auto script = WriteUpdateScript(opened->database, opened->game.cpid);
    if (!script) {
        context.err << "tesseron-cli: cannot read the drawings: " << script.error().message << '\n';
        return kExitBadInput;
    }
    if (outFile) {
        auto saved = ReplaceFile(*outFile, [&](std::ostream& out) { return static_cast<bool>(out << script->text); });
        if (!saved) {
            context.err << "tesseron-cli: " << saved.error() << '\n';
            return kExitBadInput;
        }
    } else {
        context.out << script->text;
    }
    if (script->drawingsLeftOut > 0) {
        context.err << "tesseron-cli: " << script->drawingsLeftOut
                    << " drawings left out: their texts hold a line break\n";
    }
    return kExitSuccess;
}

int RunUpdateCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto scriptFile = arguments.TakeOption("--file");
    const auto address = arguments.TakeOption("--url");
    const auto gameId = gameText ? ParseGameId(context, *gameText) : std::optional<std::int32_t>{};
    if (!gameId || scriptFile.has_value() == address.has_value() || arguments.HasLeftovers()) {
        context.err << kUpdateUsage;
        return kExitBadInput;
    }
    if (address && !context.fetchScript) {
        context.err << "tesseron-cli: this build cannot download; fetch the script and use --file\n";
        return kExitBadInput;
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;

    std::filesystem::path script;
    if (scriptFile) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(*scriptFile, error)) {
            context.err << "tesseron-cli: cannot read " << *scriptFile << '\n';
            return kExitBadInput;
        }
        script = *scriptFile;
    } else {
        auto fetched = context.fetchScript(*address, DrawDatabasePath(context.programFolder).parent_path());
        if (!fetched) {
            context.err << "tesseron-cli: the download failed: " << fetched.error() << "; the drawings were not changed\n";
            return kExitNegative;
        }
        script = *fetched;
    }
    auto outcome = ApplyUpdateScriptFile(opened->database, opened->game.cpid, script);
    if (!outcome) {
        context.err << "tesseron-cli: the script was refused: " << outcome.error().detail
                    << "; the drawings were not changed\n";
        return outcome.error().kind == MaintenanceError::Kind::CannotReadFile && scriptFile ? kExitBadInput
                                                                                               : kExitNegative;
    }
    context.out << UpdateSummary(*outcome) << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
