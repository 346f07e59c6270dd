// tesseron-cli combine --game ID --numbers "N N ..." [--scheme FILE.jzy] [--reference "N N ..."]
//                      [--bonus "B ..."] [--out FILE]
// The full combination of the numbers, filtered by a scheme as the filter button filters it,
// written as the save command of the combination tab writes the shown list.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/ListOutput.h"
#include "cli/NumberArguments.h"
#include "combos/core/FullCombination.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "data/core/GameCatalogue.h"
#include "filter/core/DrawingPositions.h"
#include "filter/core/FilterEngine.h"
#include "filter/core/FilterScheme.h"
#include "filter/core/GameFilterInput.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace tesseron::cli {

namespace {

// The bonus boxes' texts as given, separated by blanks or commas.
std::vector<std::string> BonusTexts(const std::string& text) {
    // The split is on blanks, commas and tabs like ParseNumberList, but the items stay unchecked
    // text. The appended blank flushes the last item, so "7,12" gives {"7", "12"}, and runs of
    // separators add no empty items.
    std::vector<std::string> items;
    std::string item;
    for (char character : text + ' ') {
        if (character == ' ' || character == ',' || character == '\t') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item.push_back(character);
        }
    }
    return items;
}

// Numbers of the pool 1..from, each once; an error message otherwise.
}  // namespace

int RunCombineCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto schemeFile = arguments.TakeOption("--scheme");
    const auto referenceText = arguments.TakeOption("--reference");
    const auto bonusText = arguments.TakeOption("--bonus");
    const auto outFile = arguments.TakeOption("--out");
    if (!gameText || !numbersText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    const auto numbers = ParseNumberList(*numbersText);
    // Without --reference, an empty list stands in so the parse test passes. With it, the text is
    // parsed like --numbers, and either failure gives the same message.
    const auto reference =
        referenceText ? ParseNumberList(*referenceText) : std::optional<std::vector<int>>(std::vector<int>{});
    if (!numbers || !reference) {
        context.err
            << "tesseron-cli: the numbers must be whole numbers from -32768 to 32767, separated by blanks or commas\n";
        return kExitBadInput;
    }

    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const Database* database = &opened->database;
    const LotteryGame& game = opened->game;
    // Such a game can stay in the catalogue, but the combination code would give it 0 rows.
    if (!ServesTicketSize(game.match)) {
        context.err << "tesseron-cli: game " << game.cpid << " has " << game.match
                    << " numbers a ticket; the full combination works for games of " << kSmallestTicket << " to "
                    << kLargestTicket << '\n';
        return kExitBadInput;
    }
    // Every given number must pass the pool check for this game before the count is compared.
    if (!CheckPoolNumbers(context, *numbers, game, "number", 1, true)) return kExitBadInput;
    // Fewer numbers than a ticket holds form no combination: 5 numbers for a 6-number game are
    // refused.
    if (static_cast<int>(numbers->size()) < game.match) {
        context.err << "tesseron-cli: " << numbers->size() << " numbers given, but game " << game.cpid << " draws "
                    << game.match << ": give at least " << game.match << '\n';
        return kExitBadInput;
    }
    if (referenceText) {
        if (!CheckPoolNumbers(context, *reference, game, "reference number", 1, true)) return kExitBadInput;
        // A reference may be partial but holds no more than match numbers.
        if (static_cast<int>(reference->size()) > game.match) {
            context.err << "tesseron-cli: the reference drawing holds at most " << game.match << " numbers\n";
            return kExitBadInput;
        }
    }
    const std::vector<std::string> bonus = bonusText ? BonusTexts(*bonusText) : std::vector<std::string>{};
    // More bonus items than kBonusBoxes are refused.
    if (static_cast<int>(bonus.size()) > kBonusBoxes) {
        context.err << "tesseron-cli: there are only " << kBonusBoxes << " bonus boxes\n";
        return kExitBadInput;
    }

    FilterSettings settings;
    if (schemeFile) {
        if (const auto loaded = LoadSchemeFile(*schemeFile, settings); !loaded) {
            context.err << "tesseron-cli: cannot read the scheme " << *schemeFile << ": "
                        << SchemeLoadErrorText(loaded.error()) << '\n';
            return kExitBadInput;
        }
    }

    // The picked numbers are sorted before FullCombination builds the rows; the order typed in
    // --numbers is not used after this.
    std::vector<std::int16_t> picked(numbers->begin(), numbers->end());
    std::sort(picked.begin(), picked.end());
    CombinationList list;
    // FullCombination fails when the count of combinations is more than the list can number, and
    // nothing is written.
    if (const auto filled = FullCombination(list, picked, game.match); !filled) {
        context.err << "tesseron-cli: " << numbers->size()
                    << " numbers give more combinations than a list can number\n";
        return kExitBadInput;
    }

    // The history is read only when a scheme is given. Without one, every combination stays shown
    // and the removed count below is 0.
    if (schemeFile) {
        const auto drawings = ReadDrawings(*database, game.cpid);
        if (!drawings) {
            context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
            return kExitBadInput;
        }
        // The drawing panel shows the newest drawing unless a reference is given; boxes it
        // does not fill read 0.
        TicketNumbers referenceDrawing{};
        if (referenceText) {
            const std::vector<std::int16_t> given(reference->begin(), reference->end());
            // Given reference numbers are placed by FirstPositions; the loop-free fallback below
            // takes drawings->front(), the first row ReadDrawings returns.
            referenceDrawing = FirstPositions(given, game.match);
        } else if (!drawings->empty()) {
            referenceDrawing = DrawingPositions(drawings->front(), game.match);
        }
        const FilterInput input = GameFilterInput(game.from, game.match, settings, referenceDrawing, *drawings);
        // RunFilter works on the raw list. Its failure is reported as a lack of memory, quoting
        // RawCount.
        auto outcome = RunFilter(list.Raw(), input);
        if (!outcome) {
            context.err << "tesseron-cli: not enough memory to filter " << list.RawCount() << " combinations\n";
            return kExitBadInput;
        }
        // The outcome is moved into the list, which changes which rows count as shown.
        ApplyFilterOutcome(list, std::move(*outcome));
    }

    // The last argument is the number of rows the scheme removed, raw minus shown. For 7 numbers
    // of a 6-number game there are 7 rows; if the scheme keeps 3, 4 is passed.
    return WriteShownList(context, list, TicketLineFormat{game.match, game.powerball, bonus}, outFile,
                          list.RawCount() - list.ShownCount());
}

}  // namespace tesseron::cli
