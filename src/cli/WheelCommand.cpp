// tesseron-cli wheel --list ComboN|T-A-B --item K --numbers "N N ..." [--game ID]: the lines that
// wheeling item K of that list puts into List1, as a saved ticket file would hold them. The
// numbers must be distinct and within the game's pool (1..60 without --game).

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "combos/core/WheelCatalogue.h"
#include "combos/core/WheelNumbers.h"
#include "combos/core/WheelTable.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace tesseron::cli {

namespace {

// The program folder's own matrix wins, so a player's replacement is used; a folder without
// that file (a fresh --folder) falls back to the matrix shipped beside the tool. Only a file
// that is absent falls back: a damaged one is reported, not silently replaced.
std::filesystem::path WheelTablePath(const CommandContext& context, const std::string& fileName) {
    const auto own = context.programFolder / "inc" / fileName;
    std::error_code error;
    if (std::filesystem::exists(own, error) || error) return own;
    const auto shipped = context.shippedFolder / "inc" / fileName;
    return std::filesystem::exists(shipped, error) ? shipped : own;
}
}  // namespace

int RunWheelCommand(CommandContext& context, ArgumentList& arguments) {
    const auto listName = arguments.TakeOption("--list");
    const auto itemText = arguments.TakeOption("--item");
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto gameText = arguments.TakeOption("--game");
    if (!listName || !itemText || !numbersText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto list = FindWheelListByAnyName(*listName);
    if (!list) {
        context.err << "tesseron-cli: unknown matrix list \"" << *listName
                    << "\" (Combo1 .. Combo9, or tickets-drawn-guaranteed such as 7-7-6)\n";
        return kExitBadInput;
    }
    const auto item = ParseNumberArgument(context, "--item", *itemText, 1, list->ItemCount());
    if (!item) return kExitBadInput;
    const int wheelSize = list->WheelSize(static_cast<int>(*item) - 1);
    const auto numbers = ParseNumberList(*numbersText);
    if (!numbers || static_cast<int>(numbers->size()) != wheelSize) {
        context.err << "tesseron-cli: item " << *item << " of " << list->controlName << " wheels exactly " << wheelSize
                    << " numbers\n";
        return kExitBadInput;
    }
    std::vector<std::int16_t> wheelNumbers;
    for (int number : *numbers) {
        // The wheeling tab refuses an empty or zero box; a number can never be negative there.
        if (number < 1) {
            context.err << "tesseron-cli: every wheeled number must be 1 or more\n";
            return kExitBadInput;
        }
        wheelNumbers.push_back(static_cast<std::int16_t>(number));
    }
    int poolSize = 0;
    if (gameText) {
        const auto gameId = ParseGameId(context, *gameText);
        if (!gameId) return kExitBadInput;
        const auto opened = OpenGame(context, *gameId);
        if (!opened) return kExitBadInput;
        poolSize = opened->game.from;
    }
    if (const auto fault = CheckWheelNumbers(wheelNumbers, poolSize)) {
        const int box = fault->box + 1;
        if (fault->problem == WheelNumberProblem::kRepeated) {
            context.err << "tesseron-cli: box " << box << " repeats the number " << wheelNumbers[fault->box]
                        << " of box " << fault->firstBox + 1 << "; every number is wheeled once\n";
        } else {
            context.err << "tesseron-cli: box " << box << " holds " << wheelNumbers[fault->box] << ", outside 1.."
                        << WheelPoolLimit(poolSize) << (gameText ? " (the pool of the game)" : " (no game given)")
                        << '\n';
        }
        return kExitBadInput;
    }
    const auto file = WheelTablePath(context, list->FileName(wheelSize));
    const auto lines = WheelFromTable(file, list->ticketSize, wheelNumbers);
    if (!lines) {
        context.err << "tesseron-cli: " << lines.error().message << '\n';
        return kExitBadInput;
    }
    for (const std::string& line : *lines) context.out << line << "\r\n";
    context.err << list->ItemText(wheelSize, static_cast<int>(lines->size())) << ": " << lines->size() << " tickets\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
