/*
 * Lists the game catalogue, which takes no arguments. Each game is one tab-separated line of cpid,
 * cpname, from, match and powerball. Rows the catalogue reader refuses are collected and told on
 * standard error after the listing, and the command still exits with success.
 */
#include "cli/Commands.h"
#include "data/core/DrawDatabase.h"

#include <ostream>

namespace tesseron::cli {

int RunGamesCommand(CommandContext& context, ArgumentList& arguments) {
    if (arguments.HasLeftovers()) {
        return UsageError(context);
    }
    auto database = OpenDrawDatabase(context.programFolder);
    if (!database) {
        context.err << "tesseron-cli: cannot open the drawing database: " << database.error().message << '\n';
        return kExitBadInput;
    }
    std::vector<std::string> refused;
    auto games = ReadCatalogue(*database, &refused);
    if (!games) {
        context.err << "tesseron-cli: cannot read the game catalogue: " << games.error().message << '\n';
        return kExitBadInput;
    }
    for (const LotteryGame& game : *games) {
        context.out << game.cpid << '\t' << game.cpname << '\t' << game.from << '\t' << game.match << '\t'
                    << game.powerball << '\n';
    }
    // The rest of the catalogue is still listed; each row left out is told.
    for (const std::string& problem : refused) context.err << "tesseron-cli: game row left out: " << problem << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
