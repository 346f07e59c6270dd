/*
 * Prints a game's drawings for `draws --game ID [--last N]`, one DrawingTextLine per drawing, each
 * ending in CR LF. Without --last the whole history is read. With --last, from 0 up to
 * kLargestCount of the newest drawings are read.
 */
#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawingText.h"

#include <ostream>

namespace tesseron::cli {

int RunDrawsCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto lastText = arguments.TakeOption("--last");
    if (!gameText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    // -1 marks "no --last". ParseNumberArgument cannot return it, since its lower bound is 0. With
    // --last 0 the command asks for zero rows.
    const auto last =
        lastText ? ParseNumberArgument(context, "--last", *lastText, 0, kLargestCount) : std::optional<long>(-1);
    if (!last) return kExitBadInput;
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    const Database* database = &opened->database;
    // With --last only those rows are read (newest first through the index), not the history.
    auto drawings = *last >= 0 ? ReadNewestDrawings(*database, *game, static_cast<std::size_t>(*last))
                               : ReadDrawings(*database, *game);
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    // Newest first in the store; printed oldest first.
    for (std::size_t i = drawings->size(); i-- > 0;) context.out << DrawingTextLine((*drawings)[i]) << "\r\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
