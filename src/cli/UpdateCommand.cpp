// tesseron-cli update-script --game ID [--out FILE]: publishes a game's drawings as an update
// script. tesseron-cli update --game ID (--file FILE.sql | --url URL) [--replace]: applies one.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/InterruptFlag.h"
#include "common/ReplaceFile.h"
#include "data/core/DrawDatabase.h"
#include "maintenance/core/DrawDatabaseBackup.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateScriptWriter.h"

#include <ostream>

namespace tesseron::cli {

namespace {
// These usage lines are printed in full when an option is missing, an argument is left over, or
// the game id does not parse.
constexpr const char* kScriptUsage = "usage: tesseron-cli [--folder DIR] update-script --game ID [--out FILE]\n";
constexpr const char* kUpdateUsage =
    "usage: tesseron-cli [--folder DIR] update --game ID (--file FILE.sql | --url URL) [--replace]\n";

// Ctrl+C during an update (InterruptFlag): the download is cancelled or the transaction
// rolled back, and the command ends with its own message instead of dying half-way.

bool TakeFlag(ArgumentList& arguments, const std::string& name) {
    // Removes every copy of the flag and rebuilds the list; returns false when there was none,
    // leaving the list as it was. For example, "--replace --game 3 --replace" becomes "--game 3"
    // and the result is true.
    std::vector<std::string> others;
    for (const std::string& argument : arguments.Remaining()) {
        if (argument != name) others.push_back(argument);
    }
    if (others.size() == arguments.Remaining().size()) return false;
    arguments = ArgumentList(std::move(others));
    return true;
}

// The refused drawings on standard error: the first few by name, then how many more.
void ReportRefused(CommandContext& context, const CheckedUpdate& checked, const CurrentGame& game) {
    // With 13 refused drawings, ten are named and one more line says 3 more.
    constexpr std::size_t kNamed = 10;
    for (std::size_t i = 0; i < checked.refused.size() && i < kNamed; ++i) {
        context.err << "tesseron-cli: refused " << RefusalText(checked.refused[i], game) << '\n';
    }
    if (checked.refused.size() > kNamed) {
        context.err << "tesseron-cli: and " << checked.refused.size() - kNamed << " more drawings refused\n";
    }
}
}  // namespace

int RunUpdateScriptCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto outFile = arguments.TakeOption("--out");
    // A missing or unparsable id leaves gameId empty and leads to the usage text.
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
        // ReplaceFile gets a writer that reports whether the stream took the whole script text; a
        // failure comes back as text.
        auto saved = ReplaceFile(*outFile, [&](std::ostream& out) { return static_cast<bool>(out << script->text); });
        if (!saved) {
            context.err << "tesseron-cli: " << saved.error() << '\n';
            return kExitBadInput;
        }
    } else {
        context.out << script->text;
    }
    // Reported after the script is out and on standard error, so it never mixes with a script
    // written to standard output.
    if (script->drawingsLeftOut > 0) {
        context.err << "tesseron-cli: " << script->drawingsLeftOut
                    << " drawings left out: their texts hold a line break\n";
    }
    return kExitSuccess;
}

// Reads a script from a file or the network, checks it against the game, keeps a copy of the
// store, then applies it. Argument and reading errors return kExitBadInput. A failed download, a
// refused script or a failed copy return kExitNegative, and Ctrl+C returns kExitCancelled.
int RunUpdateCommand(CommandContext& context, ArgumentList& arguments) {
    // Taken first: rebuilding the list forgets nothing yet.
    const bool replace = TakeFlag(arguments, "--replace");
    const auto gameText = arguments.TakeOption("--game");
    const auto scriptFile = arguments.TakeOption("--file");
    const auto address = arguments.TakeOption("--url");
    const auto gameId = gameText ? ParseGameId(context, *gameText) : std::optional<std::int32_t>{};
    // Exactly one of --file and --url must be given: both or neither is the same usage error.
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
    const LotteryGame& lottery = opened->game;
    const CurrentGame game{lottery.cpid, lottery.cpname, lottery.from, lottery.match, lottery.powerball};

    // Lives until the command returns, so Ctrl+C during the download or during the apply sets the
    // flag both of them watch.
    const InterruptFlag interrupt;
    const auto cancelled = [&] {
        context.err << "tesseron-cli: cancelled; the drawings were not changed\n";
        return kExitCancelled;
    };
    std::string text;
    if (scriptFile) {
        auto read = ReadUpdateScriptFile(*scriptFile);
        if (!read) {
            context.err << "tesseron-cli: cannot read " << read.error().detail << '\n';
            return kExitBadInput;
        }
        text = std::move(*read);
    } else {
        auto fetched = context.fetchScript(*address, interrupt.Flag());
        // Checked even after the fetch returns: an interrupt that came during the download ends
        // the command before anything is applied.
        if (interrupt.Flag()) return cancelled();
        if (!fetched) {
            context.err << "tesseron-cli: the download failed: " << fetched.error()
                        << "; the drawings were not changed\n";
            return kExitNegative;
        }
        text = std::move(*fetched);
    }
    const CheckedUpdate checked = CheckUpdateScript(text, game);
    // From here on only the checked drawings are used; the script text is dropped.
    text = std::string();
    // With no valid drawing, no copy is kept and nothing is applied. The refusals are then listed
    // to show why.
    if (checked.drawings.empty()) {
        context.err << "tesseron-cli: the script was refused: it holds no valid drawing of game " << game.cpid
                    << "; the drawings were not changed\n";
        ReportRefused(context, checked, game);
        return kExitNegative;
    }
    // The store is copied before any write; if that fails, the update does not start.
    if (auto kept = KeepStoreBeforeUpdate(context.programFolder); !kept) {
        context.err << "tesseron-cli: cannot keep the drawings before the update: " << kept.error().detail
                    << "; the drawings were not changed\n";
        return kExitNegative;
    }
    // Merges by default and replaces with --replace. The interrupt flag lets ApplyUpdate stop with
    // a Cancelled error, which gets the cancel message.
    auto outcome = ApplyUpdate(opened->database, game.cpid, checked, replace ? UpdateMode::Replace : UpdateMode::Merge,
                               UpdateControl{{}, &interrupt.Flag()});
    if (!outcome) {
        if (outcome.error().kind == MaintenanceError::Kind::Cancelled) return cancelled();
        context.err << "tesseron-cli: the script was refused: " << outcome.error().detail
                    << "; the drawings were not changed\n";
        return kExitNegative;
    }
    // Refusals are listed on success too, since a script can apply while some of its drawings are
    // refused.
    ReportRefused(context, checked, game);
    // The summary alone goes to standard output; every other message goes to standard error.
    context.out << UpdateSummary(*outcome) << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
