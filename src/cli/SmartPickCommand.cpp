// tesseron-cli smartpick --game ID --base "N N N N N N" [--issue TEXT]
// The result list of the intelligent pick of six base numbers (0 for an empty box).

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "common/NumberText.h"
#include "smart/core/IntelligentPick.h"

#include <ostream>

namespace tesseron::cli {

int RunSmartPickCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto baseText = arguments.TakeOption("--base");
    const auto issue = arguments.TakeOption("--issue");
    if (!gameText || !baseText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    const auto base = ParseNumberList(*baseText);
    if (!base || base->size() != 6) {
        context.err << "tesseron-cli: give six base numbers (0 for an empty box) as whole numbers\n";
        return kExitBadInput;
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    std::array<std::int16_t, 6> numbers{};
    // 0 is an empty box.
    if (!CheckPoolNumbers(context, *base, opened->game, "base number", 0)) return kExitBadInput;
    for (std::size_t i = 0; i < 6; ++i) numbers[i] = static_cast<std::int16_t>((*base)[i]);
    const auto lists = IntelligentPick(numbers, TrimBlanks(issue.value_or("")), opened->game.from);
    for (std::size_t i = 0; i < lists.result.size(); ++i) context.out << (i > 0 ? " " : "") << lists.result[i];
    context.out << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
