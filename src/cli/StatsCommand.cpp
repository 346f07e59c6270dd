// tesseron-cli stats --game ID --kind gaps|pairs|positions --last N
// The number statistics of the analysis window over the newest N drawings of a game.

#include "analysis/core/NumberGaps.h"
#include "analysis/core/NumberPairs.h"
#include "analysis/core/NumberPositions.h"
#include "analysis/core/RecentDrawings.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"

#include <ostream>

namespace tesseron::cli {

namespace {
// Printed in full in place of the shared usage line when an option is missing or an argument is
// left over.
constexpr const char* kUsage =
    "usage: tesseron-cli [--folder DIR] stats --game ID --kind gaps|pairs|positions --last N\n";
}  // namespace

// Checks in order that the options are present, the kind is known and the count is at least 1, all
// before opening the game. A mistyped command therefore never reads a store. Writes tab-separated
// rows to standard output, with columns that depend on the kind.
int RunStatsCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto kind = arguments.TakeOption("--kind");
    const auto lastText = arguments.TakeOption("--last");
    if (!gameText || !kind || !lastText || arguments.HasLeftovers()) {
        context.err << kUsage;
        return kExitBadInput;
    }
    if (*kind != "gaps" && *kind != "pairs" && *kind != "positions") {
        context.err << "tesseron-cli: unknown statistics kind \"" << *kind << "\" (gaps, pairs or positions)\n";
        return kExitBadInput;
    }
    // The count's top is kLargestGameId. Both 0 and text that is not a whole number get the same
    // message.
    const auto last = ParseNumberInRange(*lastText, 1, kLargestGameId);
    if (!last) {
        context.err << "tesseron-cli: --last must be a whole number of at least 1\n";
        return kExitBadInput;
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& lottery = opened->game;
    // The newest *last drawings of this game only; all three statistics work on this window.
    const auto window = RecentDrawings(opened->database, lottery.cpid, *last);
    if (!window) {
        context.err << "tesseron-cli: cannot read the drawings: " << window.error().message << '\n';
        return kExitBadInput;
    }
    // The statistics take a CurrentGame, filled from the stored game's id, name, pool, match and
    // powerball fields.
    const CurrentGame game{lottery.cpid, lottery.cpname, lottery.from, lottery.match, lottery.powerball};
    std::ostream& out = context.out;
    if (*kind == "gaps") {
        // One row per number: number, times drawn, current gap, longest gap.
        for (const NumberGap& gap : NumberGaps(*window, game)) {
            out << gap.number << '\t' << gap.timesDrawn << '\t' << gap.currentGap << '\t' << gap.longestGap << '\n';
        }
    } else if (*kind == "pairs") {
        // Only the pairs StrongestPairs keeps, as first number, second number, count.
        for (const NumberPair& pair : StrongestPairs(NumberPairs(*window, game))) {
            out << pair.first << '\t' << pair.second << '\t' << pair.count << '\n';
        }
    } else {
        // Rows of place, number and count for the entries OccurringPlaces returns.
        for (const PlaceCount& entry : OccurringPlaces(NumberPositions(*window, game))) {
            out << entry.place << '\t' << entry.number << '\t' << entry.count << '\n';
        }
    }
    return kExitSuccess;
}

}  // namespace tesseron::cli
