// tesseron-cli smartpick --game ID --base "N N N N N N" [--issue TEXT]
// The result list of the intelligent pick of six base numbers (0 for an empty box).

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "common/NumberText.h"
#include "smart/core/IntelligentPick.h"

#include <ostream>

namespace tesseron::cli {

namespace {
constexpr const char* kUsage =
    "usage: tesseron-cli [--folder DIR] smartpick --game ID --base \"N N N N N N\" [--issue TEXT]\n";
}

int RunSmartPickCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto baseText = arguments.TakeOption("--base");
    const auto issue = arguments.TakeOption("--issue");
    if (!gameText || !baseText || arguments.HasLeftovers()) {
        context.err << kUsage;
        return kExitBadInput;
    }
    const auto gameId = ParseGameId(context, *gameText);
    const auto base = ParseNumberList(*baseText);
    if (!gameId || !base || base->size() != 6) {
        context.err << "tesseron-cli: give the game and six base numbers (0 for an empty box) as whole numbers\n";
        return kExitBadInput;
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    std::array<std::int16_t, 6> numbers{};
    for (std::size_t i = 0; i < 6; ++i) {
        const int number = (*base)[i];
        if (number < 0 || number > opened->game.from) {
            context.err << "tesseron-cli: base number " << number << " is outside the pool 1.." << opened->game.from
                        << " of game " << opened->game.cpid << '\n';
            return kExitBadInput;
        }
        numbers[i] = static_cast<std::int16_t>(number);
    }
    const auto lists = IntelligentPick(numbers, TrimBlanks(issue.value_or("")), opened->game.from);
    for (std::size_t i = 0; i < lists.result.size(); ++i) context.out << (i > 0 ? " " : "") << lists.result[i];
    context.out << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
