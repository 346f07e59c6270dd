// tesseron-cli coverage --game ID [--numbers "N N ..."] FILE
// What a ticket file guarantees over every possible drawing of the game: per (p, best) that
// occurs, how many drawings put p drawn numbers in the pool and at most `best` on one ticket.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "combos/core/TicketCoverage.h"
#include "common/InputFile.h"
#include "smart/core/CoverageTickets.h"

#include <ostream>
#include <string>

namespace tesseron::cli {

namespace {
// Far more lines than the largest ticket set the limits admit.
constexpr std::uint64_t kLargestTicketFile = 64ull * 1024 * 1024;
}  // namespace

// Takes --game, an optional --numbers pool and one ticket file. It prints one tab-separated "p
// best count" line for each nonzero cell of the coverage table, then a final "total" line.
int RunCoverageCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto file = arguments.TakePositional();
    // The game and the file are required, and any option or positional still untaken counts as a
    // usage error.
    if (!gameText || !file || arguments.HasLeftovers()) return UsageError(context);
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    std::optional<std::vector<int>> typed;
    if (numbersText) {
        typed = ParseNumberList(*numbersText);
        // An empty list is refused as well, so a given --numbers always names at least one number.
        if (!typed || typed->empty()) {
            context.err << "tesseron-cli: --numbers takes whole numbers separated by blanks or commas\n";
            return kExitBadInput;
        }
    }
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& game = opened->game;
    // This is checked before the ticket file is read, so a game outside 1 to 8 drawn numbers out
    // of at most 63 fails without loading the file.
    if (!CoverageServesGame(game.from, game.match)) {
        context.err << "tesseron-cli: game " << game.cpid << " draws " << game.match << " of " << game.from
                    << "; coverage is counted for games of 1 to 8 numbers out of at most 63\n";
        return kExitBadInput;
    }
    // typedPool stays 0 without --numbers. Each typed number N sets bit N, so the numbers 3 and 5
    // give the mask 0b101000, which is 40.
    NumberMask typedPool = 0;
    if (typed) {
        if (!CheckPoolNumbers(context, *typed, game, "number", 1, true)) return kExitBadInput;
        for (int number : *typed) typedPool |= NumberMask{1} << number;
    }

    // A file larger than kLargestTicketFile is not read, and the returned error text is printed as
    // it stands.
    const auto text = ReadInputFile(*file, kLargestTicketFile, "a ticket file");
    if (!text) {
        context.err << "tesseron-cli: " << text.error() << '\n';
        return kExitBadInput;
    }
    // The pool the tickets were checked against comes back in read->pool, and from here on that
    // pool is used, not typedPool.
    const auto read = ReadCoverageTickets(*text, game.from, game.match, typedPool);
    if (!read) {
        // Each problem gets its own message. OutsidePool names either the typed numbers or the
        // game's whole range 1..from, depending on whether --numbers was given.
        switch (read.error().problem) {
            case CoverageTicketProblem::OutsidePool:
                context.err << "tesseron-cli: " << file->c_str() << " line " << read.error().line
                            << ": a number outside "
                            << (typed ? "the given numbers" : "the pool 1.." + std::to_string(game.from)) << '\n';
                break;
            case CoverageTicketProblem::WrongCount:
                context.err << "tesseron-cli: " << file->c_str() << " line " << read.error().line
                            << ": a ticket of game " << game.cpid << " holds " << game.match << " different numbers\n";
                break;
            case CoverageTicketProblem::NoTicket:
                context.err << "tesseron-cli: " << file->c_str() << " holds no ticket\n";
                break;
        }
        return kExitBadInput;
    }
    const std::vector<NumberMask>& tickets = read->tickets;
    const NumberMask pool = read->pool;
    // CountCoverage returns no table when the job is over the drawing limits named in the message
    // below.
    const auto table = CountCoverage({game.from, game.match, tickets, pool});
    if (!table) {
        context.err
            << "tesseron-cli: the job is too large: coverage counts at most " << kLargestCoverageDrawings
            << " drawings a game and " << kLargestCoverageReach
            << " drawings reached with four or more numbers over all tickets (6 of 49: about 134,000 tickets)\n";
        return kExitBadInput;
    }
    // Both loops count down from game.match to 0. For a 6-number game that is at most 7 × 7 = 49
    // lines, and cells with a zero count are left out.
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
