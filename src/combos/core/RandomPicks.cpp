/*
 * Validates its arguments, reseeds the source once and draws distinct numbers with DrawDistinct.
 * Pad picks keep draw order. Ticket lines sort each ticket and prefix it with its 1-based ordinal
 * in parentheses.
 */
#include "combos/core/RandomPicks.h"

#include "common/NumberText.h"
#include "common/SmallSorts.h"

namespace tesseron {

std::expected<std::vector<std::int16_t>, RandomPickError> RandomPadPick(RandomSource& source, int poolSize, int count) {
    // Checked before Reseed, so a refused call leaves the source untouched.
    if (count < 1 || count > poolSize) {
        return std::unexpected(
            RandomPickError{RandomPickProblem::kBadPadCount,
                            "the count of numbers must lie between 1 and " + std::to_string(poolSize)});
    }
    source.Reseed();
    auto drawn = DrawDistinct(source, poolSize, count);
    return *drawn;  // the count was checked against the pool above
}

std::expected<std::vector<std::string>, RandomPickError> RandomTicketLines(RandomSource& source, int poolSize,
                                                                           int ticketSize, int ticketCount) {
    // A zero or negative count passes every check and the loop below produces no lines.
    if (ticketCount > kMaxRandomTickets) {
        return std::unexpected(RandomPickError{RandomPickProblem::kTooManyTickets,
                                               "at most " + std::to_string(kMaxRandomTickets) + " tickets"});
    }
    if (ticketSize < 1 || ticketSize > poolSize) {
        return std::unexpected(RandomPickError{RandomPickProblem::kTicketLargerThanPool,
                                               "a ticket of " + std::to_string(ticketSize) +
                                                   " numbers cannot be drawn from " + std::to_string(poolSize)});
    }
    std::vector<std::string> lines;
    source.Reseed();
    for (int ticket = 1; ticket <= ticketCount; ++ticket) {
        // The dereference rests on the ticket-size check above, which makes every draw possible.
        std::vector<std::int16_t> numbers = *DrawDistinct(source, poolSize, ticketSize);
        // Only ticket lines are sorted; RandomPadPick returns its numbers in draw order.
        BubbleSortAscending(std::span<std::int16_t>(numbers));
        std::string line = "(";
        line += std::to_string(ticket);
        line += ')';
        for (std::int16_t number : numbers) {
            line += ' ';
            line += TwoDigit(number);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tesseron
