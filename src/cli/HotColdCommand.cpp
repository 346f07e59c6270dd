// tesseron-cli hotcold --game ID
// The hot, cold and warm numbers of the game's last 20 drawings, as CmdHotCold classifies them.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "common/NumberText.h"
#include "data/core/DrawRecord.h"
#include "smart/core/HotCold.h"

#include <ostream>

namespace tesseron::cli {

namespace {

// Writes the group name, a tab, then each number through TwoDigit, with a blank before every
// number but the first. An empty group gives just the name and the tab.
void PrintGroup(std::ostream& out, const char* name, const std::vector<std::int16_t>& numbers) {
    out << name << '\t';
    for (std::size_t i = 0; i < numbers.size(); ++i) out << (i > 0 ? " " : "") << TwoDigit(numbers[i]);
    out << '\n';
}
}  // namespace

int RunHotColdCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    if (!gameText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    // Only the newest kHotColdWindow drawings are read, not the whole history.
    const auto drawings = ReadNewestDrawings(opened->database, opened->game.cpid, kHotColdWindow);
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    // The groups always print in the fixed order hot, cold, warm, one line each, even when a group
    // is empty.
    const HotColdGroups groups = ClassifyHotCold(HotColdWindow(*drawings), opened->game.from, opened->game.match);
    PrintGroup(context.out, "hot", groups.hot);
    PrintGroup(context.out, "cold", groups.cold);
    PrintGroup(context.out, "warm", groups.warm);
    return kExitSuccess;
}

}  // namespace tesseron::cli
