// tesseron-cli autoscheme --game ID --out FILE.jzy: the scheme file that the automatic scheme
// followed by saving writes, starting from empty settings (boxes it leaves alone stay empty).

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "filter/core/AutomaticScheme.h"
#include "filter/core/FilterScheme.h"
#include "filter/core/GameFilterInput.h"

#include <ostream>

namespace tesseron::cli {

int RunAutoschemeCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto outFile = arguments.TakeOption("--out");
    // Both --game and --out are required, and any argument left over makes it a usage error.
    if (!gameText || !outFile || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const Database* database = &opened->database;
    const LotteryGame& game = opened->game;
    const auto drawings = ReadDrawings(*database, game.cpid);
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    FilterSettings settings;
    // A false result only prints the warning: the run goes on, and the untouched empty settings
    // are still saved below. As a result, the file is written even for a game with no drawings.
    if (!AutomaticScheme(settings, AutomaticSchemeDrawings(*drawings, game.match), game.from, game.match)) {
        context.err << "tesseron-cli: game " << game.cpid << " has no drawings; the scheme is left empty\n";
    }
    // SaveSchemeFile's own message is printed when the file cannot be written.
    if (const auto saved = SaveSchemeFile(*outFile, settings); !saved) {
        context.err << "tesseron-cli: " << saved.error() << '\n';
        return kExitBadInput;
    }
    return kExitSuccess;
}

}  // namespace tesseron::cli
