#pragma once
// The drawing database and one game of it, as the commands that take --game need them; the
// failure is told on standard error.

#include "cli/CommandContext.h"
#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tesseron::cli {

struct OpenedGame {
    Database database;
    LotteryGame game;
};

// nullopt (after one line on standard error) when the store cannot be opened or has no such game.
std::optional<OpenedGame> OpenGame(CommandContext& context, std::int32_t gameId);

// The value of --game: a whole number from 1 to kLargestGameId; nullopt after a line on
// standard error otherwise.
std::optional<std::int32_t> ParseGameId(CommandContext& context, const std::string& text);

}  // namespace tesseron::cli
