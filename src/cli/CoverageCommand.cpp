// tesseron-cli coverage --game ID [--numbers "N N ..."] FILE
// What a ticket file guarantees over every possible drawing of the game: per (p, best) that
// occurs, how many drawings put p drawn numbers in the pool and at most `best` on one ticket.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "combos/core/TicketCoverage.h"
#include "common/InputFile.h"
#include "smart/core/TicketLineReader.h"
#include "smart/core/TicketText.h"

#include <bit>
#include <ostream>
#include <string>

namespace tesseron::cli {

namespace {
// Far more lines than the largest ticket set the limits admit.
constexpr std::uint64_t kLargestTicketFile = 64ull * 1024 * 1024;
}  // namespace

int RunCoverageCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto file = arguments.TakePositional();
    if (!gameText || !file || arguments.HasLeftovers()) return UsageError(context);
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    std::optional<std::vector<int>> typed;
    if (numbersText) {
        typed = ParseNumberList(*numbersText);
        if (!typed || typed->empty()) {
            context.err << "tesseron-cli: --numbers takes whole numbers separated by blanks or commas\n";
            return kExitBadInput;
        }
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& game = opened->game;
    if (game.from < 1 || game.from > 63 || game.match < 1 || game.match > 8 || game.match > game.from) {
        context.err << "tesseron-cli: game " << game.cpid << " draws " << game.match << " of " << game.from
                    << "; coverage is counted for games of 1 to 8 numbers out of at most 63\n";
        return kExitBadInput;
    }
    NumberMask pool = 0;
    if (typed) {
        if (!CheckPoolNumbers(context, *typed, game, "number", 1, true)) return kExitBadInput;
        for (int number : *typed) pool |= NumberMask{1} << number;
    }

    const auto text = ReadInputFile(*file, kLargestTicketFile, "a ticket file");
    if (!text) {
        context.err << "tesseron-cli: " << text.error() << '\n';
        return kExitBadInput;
    }
    // Each line as the prize check reads it (ticket number and bonus part dropped); blank
    // lines hold no ticket.
    std::vector<NumberMask> tickets;
    std::string_view rest = *text;
    for (std::int64_t lineNumber = 1; !rest.empty(); ++lineNumber) {
        const auto end = rest.find('\n');
        const std::string_view line =
            TicketLineText(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty()) continue;
        NumberMask ticket = 0;
        int count = 0;
        bool outside = false;
        VisitTicketNumbers(TicketNumbersText(line), [&](std::int16_t number) {
            ++count;
            if (number < 1 || number > game.from || (typed && ((pool >> number) & 1) == 0)) outside = true;
            else ticket |= NumberMask{1} << number;
        });
        if (outside) {
            context.err << "tesseron-cli: " << file->c_str() << " line " << lineNumber << ": a number outside "
                        << (typed ? "the given numbers" : "the pool 1.." + std::to_string(game.from)) << '\n';
            return kExitBadInput;
        }
        if (count != game.match || std::popcount(ticket) != game.match) {
            context.err << "tesseron-cli: " << file->c_str() << " line " << lineNumber << ": a ticket of game "
                        << game.cpid << " holds " << game.match << " different numbers\n";
            return kExitBadInput;
        }
        tickets.push_back(ticket);
    }
    if (tickets.empty()) {
        context.err << "tesseron-cli: " << file->c_str() << " holds no ticket\n";
        return kExitBadInput;
    }
    if (!typed) {
        for (NumberMask ticket : tickets) pool |= ticket;
    }
    const auto table = CountCoverage({game.from, game.match, tickets, pool});
    if (!table) {
        context.err
            << "tesseron-cli: the job is too large: coverage counts at most " << kLargestCoverageDrawings
            << " drawings a game and " << kLargestCoverageReach
            << " drawings reached with four or more numbers over all tickets (6 of 49: about 134,000 tickets)\n";
        return kExitBadInput;
    }
    for (int p = game.match; p >= 0; --p) {
        for (int best = game.match; best >= 0; --best) {
            if (const std::int64_t count = table->Count(p, best); count > 0) {
                context.out << p << '\t' << best << '\t' << count << '\n';
            }
        }
    }
    context.out << "total\t" << table->total << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
