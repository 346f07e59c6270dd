// tesseron-cli check --game ID (--draw "N N ..." | --issue LABEL | --newest) FILE
// The prize check of a ticket file against one drawing's main numbers: the result list, then
// the summary, in English.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "common/InputFile.h"
#include "data/core/DrawLabel.h"
#include "data/core/DrawRecord.h"
#include "smart/core/PrizeCheck.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace tesseron::cli {

namespace {

// The English texts of the language table the check shows (kept equal to res.dll by a test),
// so that the tool needs no language table beside it.
const std::map<std::string, std::string, std::less<>>& EnglishCheckTexts() {
    static const std::map<std::string, std::string, std::less<>> texts{
        {"message5", "Winning numbers:"},
        {"message6", "6 numbers matched:"},
        {"message7", "5 numbers matched:"},
        {"message8", "4 numbers matched:"},
        {"message9", "combinations"},
        {"message10", "3 numbers matched:"},
        {"message11", "2 numbers matched:"},
        {"message12", "1 number matched:"},
        {"message13", "No number matched:"},
        {"message26", "numbers"},
        {"message31", "Matched"},
        {"message77", "7 numbers matched:"},
    };
    return texts;
}

std::string English(std::string_view key) {
    const auto& texts = EnglishCheckTexts();
    const auto found = texts.find(key);
    return found == texts.end() ? std::string(key) : found->second;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> CheckCommandTexts() {
    return {EnglishCheckTexts().begin(), EnglishCheckTexts().end()};
}

int RunCheckCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto drawText = arguments.TakeOption("--draw");
    const auto issue = arguments.TakeOption("--issue");
    bool newest = false;
    if (const auto& remaining = arguments.Remaining();
        std::find(remaining.begin(), remaining.end(), "--newest") != remaining.end()) {
        newest = true;
        std::vector<std::string> kept;
        for (const auto& argument : remaining) {
            if (argument != "--newest") kept.push_back(argument);
        }
        arguments = ArgumentList(kept);
    }
    const auto file = arguments.TakePositional();
    const int sources = (drawText ? 1 : 0) + (issue ? 1 : 0) + (newest ? 1 : 0);
    if (!gameText || !file || sources != 1 || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& game = opened->game;
    const int match = std::clamp<int>(game.match, 0, kMaxDrawnNumbers);

    std::vector<std::int16_t> drawn(static_cast<std::size_t>(match), 0);
    if (drawText) {
        const auto numbers = ParseNumberList(*drawText);
        if (!numbers || numbers->size() > drawn.size()) {
            context.err << "tesseron-cli: give at most " << match << " drawn numbers as whole numbers\n";
            return kExitBadInput;
        }
        if (!CheckPoolNumbers(context, *numbers, game, "drawn number")) return kExitBadInput;
        for (std::size_t i = 0; i < numbers->size(); ++i) drawn[i] = static_cast<std::int16_t>((*numbers)[i]);
    } else {
        // One row is read, the newest or the one under the label, never the whole history.
        DbResult<std::optional<DrawRecord>> found = std::optional<DrawRecord>();
        if (newest) {
            auto newestOne = ReadNewestDrawings(opened->database, game.cpid, 1);
            if (!newestOne) found = std::unexpected(newestOne.error());
            else if (!newestOne->empty()) found = std::optional<DrawRecord>(std::move(newestOne->front()));
        } else {
            found = ReadDrawingByLabel(opened->database, game.cpid, StoredLabel(*issue));
            if (found && !*found && StoredLabel(*issue) != *issue)
                found = ReadDrawingByLabel(opened->database, game.cpid, *issue);
        }
        if (!found) {
            context.err << "tesseron-cli: cannot read the drawings: " << found.error().message << '\n';
            return kExitBadInput;
        }
        const DrawRecord* chosen = *found ? &**found : nullptr;
        if (chosen == nullptr) {
            context.err << "tesseron-cli: game " << game.cpid << " has no drawing "
                        << (newest ? std::string("stored") : "labelled " + *issue) << '\n';
            return kExitBadInput;
        }
        const ParsedResult parsed = ParseResult(chosen->result);
        for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = parsed.numbers[i];
    }

    // What is not a regular file is refused, with its cause, before a line is read.
    if (const auto probed = ProbeInputFile(*file); !probed) {
        context.err << "tesseron-cli: " << probed.error() << '\n';
        return kExitBadInput;
    }
    // The lines are checked and written as the file is read: memory stays the same for any
    // file, however many lines (empty ones included) it has.
    const std::string hitWord = English("message31");
    const std::string numbersWord = English("message26");
    std::string line;
    std::int64_t lines = 0;
    const auto tallies = CheckTicketFile(*file, drawn, [&](std::string_view text, std::uint32_t hits) {
        line = PrizeLine(text, hits, hitWord, numbersWord);
        line += "\r\n";
        context.out << line;
        ++lines;
    });
    if (!tallies) {
        context.err << "tesseron-cli: " << tallies.error().message << '\n';
        return kExitBadInput;
    }
    if (lines == 0) return kExitSuccess;  // an empty list: the check does nothing
    context.out << PrizeSummary(drawn, match, *tallies, English) << "\r\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
