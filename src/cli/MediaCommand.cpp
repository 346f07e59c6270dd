// tesseron-cli media --game ID --predictions FILE [--numbers "N,N,..."] [--tickets FILE]
//                    --low L --high H [--out FILE]
// The media-prediction statistics: predictions loaded, their numbers combined (or a ticket
// file loaded), the combinations kept that share L..H numbers with every prediction, written
// as the tab's save command writes them.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/ListOutput.h"
#include "cli/NumberArguments.h"
#include "smart/core/MediaStatistics.h"

#include <ostream>

namespace tesseron::cli {

// Loads the prediction file and builds the combination list, either from a ticket file or by
// combining numbers. It filters that list against the predictions when any are loaded, then writes
// the shown list together with the count removed.
int RunMediaCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto predictionsFile = arguments.TakeOption("--predictions");
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto ticketsFile = arguments.TakeOption("--tickets");
    const auto lowText = arguments.TakeOption("--low");
    const auto highText = arguments.TakeOption("--high");
    const auto outFile = arguments.TakeOption("--out");
    // --numbers, --tickets and --out are optional. When --tickets is given, --numbers is still
    // taken off the argument list but never used.
    if (!gameText || !predictionsFile || !lowText || !highText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    // Hits with a prediction are never more than its numbers.
    const long mostHits = static_cast<long>(kMaxPredictionNumbers);
    // --low and --high are each checked only against the range 0..kMaxPredictionNumbers.
    const auto low = ParseNumberArgument(context, "--low", *lowText, 0, mostHits);
    if (!low) return kExitBadInput;
    const auto high = ParseNumberArgument(context, "--high", *highText, 0, mostHits);
    if (!high) return kExitBadInput;
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& game = opened->game;

    const auto load = ReadPredictionFile(*predictionsFile);
    if (!load) {
        context.err << "tesseron-cli: " << load.error().message << '\n';
        return kExitBadInput;
    }
    CombinationList list;
    if (ticketsFile) {
        auto rows = ReadMediaTickets(*ticketsFile, game.match);
        if (!rows) {
            context.err << "tesseron-cli: " << rows.error().message << '\n';
            return kExitBadInput;
        }
        list.ReplaceRaw(std::move(*rows));
    } else {
        // Without --numbers, the numbers to combine come from the loaded predictions themselves.
        std::vector<std::int16_t> numbers = ExtractNumbers(*load);
        if (numbersText) {
            // ParseNumberList checks the form of the text first, so malformed text is refused
            // before TakeNumberList looks at the pool.
            if (!ParseNumberList(*numbersText)) {
                context.err << "tesseron-cli: the numbers must be whole numbers separated by commas\n";
                return kExitBadInput;
            }
            const auto typed = TakeNumberList(*numbersText, game.from);
            // A failed take that names no outside number is not reported here. value_or below
            // turns it into an empty list, which is left for CheckPoolNumbers to judge.
            if (!typed && !typed.error().outside.empty()) {
                context.err << "tesseron-cli: number " << typed.error().outside.front() << " is outside the pool 1.."
                            << game.from << " of game " << game.cpid << '\n';
                return kExitBadInput;
            }
            numbers = typed.value_or(std::vector<std::int16_t>{});
        }
        if (!CheckPoolNumbers(context, std::vector<int>(numbers.begin(), numbers.end()), game, "number")) {
            return kExitBadInput;
        }
        // A failure here is reported as more numbers than a combination list can take.
        auto raw = CombineMediaNumbers(numbers, game.match);
        if (!raw) {
            context.err << "tesseron-cli: " << numbers.size() << " numbers are more than the " << kMaxMediaNumbers
                        << " a combination list can take\n";
            return kExitBadInput;
        }
        list.ReplaceRaw(std::move(*raw));
    }

    // With no prediction loaded the filter stops at once and the combined list stays shown.
    std::int64_t removed = 0;
    if (!load->predictions.empty()) {
        // Only the raw combinations are filtered. The outcome gives the survivors, which replace
        // the shown list, and the count removed for the summary.
        auto outcome =
            RunMediaFilter(list.Raw(), game.match, load->predictions, static_cast<int>(*low), static_cast<int>(*high));
        if (!outcome) {
            context.err << "tesseron-cli: not enough memory for the statistics filter\n";
            return kExitBadInput;
        }
        removed = outcome->removed;
        list.ReplaceFiltered(std::move(outcome->survivors), true);
    }
    // The line format is built from game.match, with its other two fields set to 0 and empty.
    return WriteShownList(context, list, TicketLineFormat{game.match, 0, {}}, outFile, removed);
}

}  // namespace tesseron::cli
