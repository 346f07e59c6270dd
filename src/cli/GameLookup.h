#pragma once
// The drawing database and one game of it, as the commands that take --game need them; the
// failure is told on standard error.

#include "cli/CommandContext.h"
#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <optional>

namespace tesseron::cli {

struct OpenedGame {
    Database database;
    LotteryGame game;
};

// nullopt (after one line on standard error) when the store cannot be opened or has no such game.
std::optional<OpenedGame> OpenGame(CommandContext& context, long gameId);

}  // namespace tesseron::cli
