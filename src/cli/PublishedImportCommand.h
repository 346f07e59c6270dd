#pragma once
// The import command's path for drawing files as lotteries and data sites publish them; the
// program's own drawing text keeps its reader (ImportCommand.cpp decides by the content).

#include "analysis/core/PublishedLayout.h"
#include "cli/CommandContext.h"
#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <optional>
#include <string_view>

namespace tesseron::cli {

// Detects the layout, with the order of day and month given on the command line when there is
// one, and stores the file's drawings. Exit status as every command's.
int RunPublishedImport(CommandContext& context, const Database& database, const CurrentGame& game,
                       std::string_view content, std::optional<DateOrder> givenOrder);

}  // namespace tesseron::cli
