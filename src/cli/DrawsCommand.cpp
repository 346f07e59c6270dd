#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawingText.h"

#include <ostream>

namespace tesseron::cli {

namespace {
constexpr const char* kUsage = "usage: tesseron-cli [--folder DIR] draws --game ID [--last N]\n";
}

int RunDrawsCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto lastText = arguments.TakeOption("--last");
    if (!gameText || arguments.HasLeftovers()) {
        context.err << kUsage;
        return kExitBadInput;
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    const auto last = lastText ? ParseNumberInRange(*lastText, 0, kLargestGameId) : std::optional<long>(-1);
    if (!last) {
        context.err << "tesseron-cli: --last takes a whole number from 0 to " << kLargestGameId << '\n' << kUsage;
        return kExitBadInput;
    }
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
