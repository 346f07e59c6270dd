/*
 * Writes a game's last N drawings in the drawing-file form, for `export --game ID --last N [--out
 * FILE]`. With --out, ExportDrawings writes the file and the count of drawings is told on standard
 * error, so nothing goes to standard output. Without --out, RecentDrawings reads the rows and
 * DrawingFileText sends them to standard output.
 */
#include "analysis/core/DrawingExport.h"
#include "analysis/core/RecentDrawings.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"

#include <ostream>

namespace tesseron::cli {

int RunExportCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto lastText = arguments.TakeOption("--last");
    const auto outFile = arguments.TakeOption("--out");
    if (!gameText || !lastText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    // Unlike in draws, --last is required here, and 0 is accepted.
    const auto last = ParseNumberArgument(context, "--last", *lastText, 0, kLargestCount);
    if (!last) return kExitBadInput;
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    if (outFile) {
        auto written = ExportDrawings(opened->database, opened->game.cpid, *last, *outFile);
        if (!written) {
            context.err << "tesseron-cli: " << written.error() << '\n';
            return kExitBadInput;
        }
        context.err << "exported " << *written << " drawings\n";
        return kExitSuccess;
    }
    auto drawings = RecentDrawings(opened->database, opened->game.cpid, *last);
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    context.out << DrawingFileText(*drawings);
    return kExitSuccess;
}

}  // namespace tesseron::cli
