// Ticket lines read for a coverage count: every ticket read has exactly the game's count of
// numbers, all in 1..from and in the pool; a refusal names a line of the text. The first two
// bytes pick the game and whether a pool is typed.

#include "FuzzTarget.h"
#include "smart/core/CoverageTickets.h"

#include <algorithm>
#include <bit>

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.size() < 2) return;
    const int from = 1 + input[0] % 63;
    const int match = 1 + input[1] % 8;
    if (!CoverageServesGame(from, match)) return;
    const NumberMask every = from == 63 ? ~NumberMask{0} << 1 : ((NumberMask{1} << (from + 1)) - 2);
    // Half the cases type a pool: the odd numbers of the game.
    NumberMask typed = 0;
    if (input[1] & 0x80) {
        for (int number = 1; number <= from; number += 2) typed |= NumberMask{1} << number;
    }
    const std::string_view text = AsText(input.subspan(2));
    const auto read = ReadCoverageTickets(text, from, match, typed);
    if (!read) {
        const auto lines = 1 + std::ranges::count(text, '\n');
        if (read.error().problem == CoverageTicketProblem::NoTicket
                ? read.error().line != 0
                : read.error().line < 1 || read.error().line > lines)
            FuzzFailure("a refusal that names no line of the text");
        return;
    }
    if (read->tickets.empty()) FuzzFailure("tickets read, none kept");
    if ((read->pool & ~every) != 0) FuzzFailure("a pool number outside the game");
    if (typed != 0 && read->pool != typed) FuzzFailure("the typed pool was not kept");
    for (const NumberMask ticket : read->tickets) {
        if (std::popcount(ticket) != match) FuzzFailure("a ticket without the game's count of numbers");
        if ((ticket & ~read->pool) != 0) FuzzFailure("a ticket number outside the pool");
    }
}

}  // namespace tesseron::fuzz
