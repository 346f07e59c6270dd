// tesseron-cli backtest --game ID (--scheme FILE.jzy | --automatic) --last N
// How a filter scheme would have treated the newest N drawings: per drawing (oldest first) its
// label, its numbers, kept or removed and the conditions that remove it; then per checked
// condition the drawings it removes, and the count kept.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "data/core/DrawDatabase.h"
#include "filter/core/Backtest.h"
#include "filter/core/FilterScheme.h"
#include "filter/core/GameFilterInput.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace tesseron::cli {

int RunBacktestCommand(CommandContext& context, ArgumentList& arguments) {
    bool automatic = false;
    // Every "--automatic" is removed by hand and the list is rebuilt from the rest before any
    // option is taken.
    if (const auto& remaining = arguments.Remaining();
        std::find(remaining.begin(), remaining.end(), "--automatic") != remaining.end()) {
        automatic = true;
        std::vector<std::string> kept;
        for (const auto& argument : remaining) {
            if (argument != "--automatic") kept.push_back(argument);
        }
        arguments = ArgumentList(kept);
    }
    const auto gameText = arguments.TakeOption("--game");
    const auto schemeFile = arguments.TakeOption("--scheme");
    const auto lastText = arguments.TakeOption("--last");
    // The test automatic == schemeFile.has_value() demands exactly one of --automatic and
    // --scheme; both or neither is a usage error.
    if (!gameText || !lastText || automatic == schemeFile.has_value() || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    // --last may be 1 to kLargestCount. It is cut to the number of drawings below, so --last 100
    // on 40 drawings tests 40.
    const auto last = ParseNumberArgument(context, "--last", *lastText, 1, kLargestCount);
    if (!last) return kExitBadInput;
    BacktestRequest request;
    if (schemeFile) {
        // With --scheme the file fills request.scheme. With --automatic the scheme stays default,
        // and request.automatic is set for RunBacktest instead.
        if (const auto loaded = LoadSchemeFile(*schemeFile, request.scheme); !loaded) {
            context.err << "tesseron-cli: cannot read the scheme " << *schemeFile << ": "
                        << SchemeLoadErrorText(loaded.error()) << '\n';
            return kExitBadInput;
        }
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& game = opened->game;
    // The whole history is read: the oldest tested drawing's history reaches back to the first.
    const auto records = ReadDrawings(opened->database, game.cpid);
    if (!records) {
        context.err << "tesseron-cli: cannot read the drawings: " << records.error().message << '\n';
        return kExitBadInput;
    }
    if (records->size() < 2) {
        context.err << "tesseron-cli: game " << game.cpid << " has " << records->size()
                    << (records->size() == 1 ? " drawing" : " drawings")
                    << "; a back-test needs one before the first tested\n";
        return kExitBadInput;
    }
    const std::vector<TicketNumbers> drawings = AutomaticSchemeDrawings(*records, game.match);  // oldest first
    request.from = game.from;
    request.match = game.match;
    request.drawings = drawings;
    request.automatic = automatic;
    request.last = static_cast<int>(std::min<long>(*last, static_cast<long>(drawings.size())));
    const auto outcome = RunBacktest(request);
    if (!outcome) return kExitCancelled;

    // Each row prints game.match numbers, clamped to 0..kMaxTicketNumbers so that i stays within a
    // TicketNumbers row.
    const std::size_t count = std::clamp<int>(game.match, 0, kMaxTicketNumbers);
    std::string line;
    for (const BacktestDrawing& drawing : outcome->drawings) {
        // The store lists newest first; the drawings handed over run oldest first.
        line = (*records)[records->size() - 1 - drawing.index].lotissue;
        line += '\t';
        for (std::size_t i = 0; i < count; ++i) {
            char number[8];
            // Each number takes two digits with a leading zero, such as "07". An index past the
            // rows prints 00.
            std::snprintf(number, sizeof number, "%02d",
                          drawing.index < drawings.size() ? drawings[drawing.index][i] : 0);
            if (i > 0) line += ' ';
            line += number;
        }
        // A kept row shows "-" in the conditions column. A removed row lists the 1-based positions
        // of the set bits of removedBy: bits 0 and 3 give "1,4".
        line += drawing.Kept() ? "\tkept\t" : "\tremoved\t";
        if (drawing.Kept()) line += '-';
        bool first = true;
        for (int condition = 0; condition < kFilterConditionCount; ++condition) {
            if (((drawing.removedBy >> condition) & 1) == 0) continue;
            if (!first) line += ',';
            line += std::to_string(condition + 1);
            first = false;
        }
        context.out << line << '\n';
    }
    // Only conditions the outcome marks as checked get a total line. An unchecked condition prints
    // nothing, while a checked one with 0 removed still prints.
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        if (!outcome->checked[static_cast<std::size_t>(condition)]) continue;
        context.out << "condition " << condition + 1 << '\t' << outcome->removed[static_cast<std::size_t>(condition)]
                    << '\n';
    }
    context.out << "kept " << outcome->kept << " of " << outcome->drawings.size() << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
