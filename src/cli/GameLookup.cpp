#include "cli/GameLookup.h"

#include "data/core/DrawDatabase.h"

#include <ostream>

namespace tesseron::cli {

std::optional<OpenedGame> OpenGame(CommandContext& context, long gameId) {
    auto database = OpenDrawDatabase(context.programFolder);
    if (!database) {
        context.err << "tesseron-cli: cannot open the drawing database: " << database.error().message << '\n';
        return std::nullopt;
    }
    const auto found = ReadGame(*database, static_cast<std::int32_t>(gameId));
    if (!found || !*found) {
        context.err << "tesseron-cli: there is no game with id " << gameId << '\n';
        return std::nullopt;
    }
    return OpenedGame{std::move(*database), **found};
}

}  // namespace tesseron::cli
