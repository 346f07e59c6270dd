#include "analysis/core/DrawingEntry.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"

#include <ostream>
#include <sstream>

namespace tesseron::cli {

namespace {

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

}  // namespace

int RunAddCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto label = arguments.TakeOption("--label");
    const auto numbers = arguments.TakeOption("--numbers");
    const auto bonusText = arguments.TakeOption("--bonus");
    if (!gameText || !label || !numbers || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    DrawingEntryInput input{*label, *numbers, "", ""};
    if (bonusText) {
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
