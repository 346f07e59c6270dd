/*
 * Helpers for the commands that take --game. ParseGameId turns the option text into an id from 1
 * to kLargestGameId. OpenGame opens the drawing database in the program folder and reads that
 * game. Each failure writes one line to standard error and returns nullopt, so a caller adds no
 * message of its own.
 */
#include "cli/GameLookup.h"

#include "cli/ArgumentList.h"
#include "cli/NumberArguments.h"
#include "data/core/DrawDatabase.h"

#include <ostream>

namespace tesseron::cli {

std::optional<std::int32_t> ParseGameId(CommandContext& context, const std::string& text) {
    const auto id = ParseNumberArgument(context, "--game", text, 1, kLargestGameId);
    if (!id) return std::nullopt;
    return static_cast<std::int32_t>(*id);
}

std::optional<OpenedGame> OpenGame(CommandContext& context, std::int32_t gameId) {
    auto database = OpenDrawDatabase(context.programFolder);
    if (!database) {
        context.err << "tesseron-cli: cannot open the drawing database: " << database.error().message << '\n';
        return std::nullopt;
    }
    const auto found = ReadGame(*database, gameId);
    if (!found) {
        context.err << "tesseron-cli: cannot read game " << gameId << ": " << found.error().message << '\n';
        return std::nullopt;
    }
    // found wraps an optional. An outer failure is a read error, and an empty inner value means
    // the store has no such game.
    if (!*found) {
        context.err << "tesseron-cli: there is no game with id " << gameId << '\n';
        return std::nullopt;
    }
    // The database is moved into the result, so the caller owns the opened database together with
    // the game row.
    return OpenedGame{std::move(*database), **found};
}

}  // namespace tesseron::cli
