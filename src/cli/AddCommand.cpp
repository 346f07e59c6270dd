/*
 * Adds one drawing to a game's store from the command line. RunAddCommand takes its options off
 * the ArgumentList and reads the label as a date or drawing number. It refuses labels that would
 * be stored as text unless --text-label allows them, and splits --bonus into at most two items.
 * Only then does it open the game and hand the entry to AddDrawing. The two helpers turn a refused
 * label or an AddDrawing problem into the single error line; every failure returns kExitBadInput.
 */
#include "analysis/core/DrawingEntry.h"
#include "analysis/core/TypedLabel.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"

#include <ostream>
#include <sstream>

namespace tesseron::cli {

namespace {

// The numbers rule is built from the game: match 6 and from 49 give "6 different numbers from 1 to
// 49". The final empty return covers a kind outside the listed cases.
std::string ProblemText(const EntryProblem& problem, const LotteryGame& game) {
    switch (problem.kind) {
        case EntryProblem::Kind::EmptyLabel: return "the drawing number or date is empty";
        case EntryProblem::Kind::LabelExists: return "a drawing with this number or date is already stored";
        case EntryProblem::Kind::MainNumbers:
            return "the winning numbers must be " + std::to_string(game.match) + " different numbers from 1 to " +
                   std::to_string(game.from);
        case EntryProblem::Kind::Bonus: return "a bonus number must be a number from 1 to " + std::to_string(game.from);
        case EntryProblem::Kind::StoreFailed: return "the drawing could not be stored: " + problem.detail;
    }
    return {};
}

// Why a label that is not a date nor a drawing number is refused without --text-label.
std::string UnreadLabelText(const TypedLabel& label) {
    switch (label.kind) {
        case TypedLabel::Kind::Ambiguous:
            return "the label " + label.stored +
                   " may be either day or month first: write it as YYYY-MM-DD or give --date-order dmy or mdy";
        case TypedLabel::Kind::OutOfRange:
            return "the date " + label.stored +
                   " is outside 2000 to 2099 and would be kept as text: give --text-label to store it so";
        default:
            return "the label " + label.stored +
                   " is neither a drawing number nor a date (YYYY-MM-DD, DD/MM/YYYY, MM/DD/YYYY) and would be kept "
                   "as text, sorted after every date: give --text-label to store it so";
    }
}

}  // namespace

int RunAddCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto label = arguments.TakeOption("--label");
    const auto numbers = arguments.TakeOption("--numbers");
    const auto bonusText = arguments.TakeOption("--bonus");
    const auto orderText = arguments.TakeOption("--date-order");
    const bool keepText = arguments.TakeFlag("--text-label");
    const auto order = orderText ? ParseDateOrder(*orderText) : std::nullopt;
    // Every option is taken before HasLeftovers is asked, so an unknown argument or an option left
    // without its value is a usage error. So is a --date-order that ParseDateOrder cannot read.
    if (!gameText || !label || !numbers || arguments.HasLeftovers() || (orderText && !order)) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    // No locale applies here: ISO and the import's forms are read, the order of an ambiguous
    // year-last date comes from --date-order.
    const TypedLabel typed = ReadTypedLabel(*label, {"", order.value_or(DateOrder::Unknown)});
    // Text, OutOfRange and Ambiguous labels would be stored as text. --text-label lets the first
    // two through, but an Ambiguous label is refused even with it.
    const bool isText = typed.kind == TypedLabel::Kind::Text || typed.kind == TypedLabel::Kind::OutOfRange ||
                        typed.kind == TypedLabel::Kind::Ambiguous;
    if (isText && !(keepText && typed.kind != TypedLabel::Kind::Ambiguous)) {
        context.err << "tesseron-cli: " << UnreadLabelText(typed) << '\n';
        return kExitBadInput;
    }
    // An Empty label passes the raw --label text on for AddDrawing to judge. Every other kind
    // passes the normalised form in typed.stored.
    DrawingEntryInput input{typed.kind == TypedLabel::Kind::Empty ? *label : typed.stored, *numbers, "", ""};
    if (bonusText) {
        // Blanks separate the bonus items: "7" fills bonus1 only, "7 12" fills both, and with "7
        // 12 3" the "3" is left for the extra read, which refuses it.
        std::istringstream items(*bonusText);
        items >> input.bonus1 >> input.bonus2;
        std::string extra;
        if (items >> extra) {
            context.err << "tesseron-cli: at most two bonus numbers\n";
            return kExitBadInput;
        }
    }
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    const LotteryGame& lottery = opened->game;
    const CurrentGame current{lottery.cpid, lottery.cpname, lottery.from, lottery.match, lottery.powerball};
    auto added = AddDrawing(opened->database, current, input);
    if (!added) {
        context.err << "tesseron-cli: " << ProblemText(added.error(), lottery) << '\n';
        return kExitBadInput;
    }
    context.out << "The drawing has been added.\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
