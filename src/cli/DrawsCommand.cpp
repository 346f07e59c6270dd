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
    const auto game = ParseWholeNumber(*gameText);
    const auto last = lastText ? ParseWholeNumber(*lastText) : std::optional<long>(-1);
    if (!game || !last || (lastText && *last < 0)) {
        context.err << kUsage;
        return kExitBadInput;
    }
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    const Database* database = &opened->database;
    auto drawings = ReadDrawings(*database, static_cast<std::int32_t>(*game));
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    // Newest first in the store; the most recent N are printed oldest first.
    std::size_t count = drawings->size();
    if (*last >= 0) count = std::min(count, static_cast<std::size_t>(*last));
    for (std::size_t i = count; i-- > 0;) context.out << DrawingTextLine((*drawings)[i]) << "\r\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
