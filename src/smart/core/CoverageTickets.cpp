/*
 * Parses ticket text line by line into bit masks, one bit per number, stopping at the first bad
 * line with its 1-based number. After all lines it takes the pool from the typed mask, or from the
 * union of all tickets when none was typed.
 */
#include "smart/core/CoverageTickets.h"

#include "smart/core/TicketLineReader.h"
#include "smart/core/TicketText.h"

#include <bit>

namespace tesseron {

std::expected<CoverageTickets, CoverageTicketFault> ReadCoverageTickets(std::string_view text, int from, int match,
                                                                        NumberMask typedPool) {
    CoverageTickets read;
    std::string_view rest = text;
    // Every line is counted, blank ones included, so a fault's number points at the line as it
    // stands in the text.
    for (std::int64_t lineNumber = 1; !rest.empty(); ++lineNumber) {
        const auto end = rest.find('\n');
        // Takes the line through its newline, or the whole rest when the last line has none.
        const std::size_t taken = end == std::string_view::npos ? rest.size() : end + 1;
        const std::string_view line = TicketLineText(rest.substr(0, taken));
        rest.remove_prefix(taken);
        if (line.empty()) continue;
        NumberMask ticket = 0;
        int count = 0;
        bool outside = false;
        VisitTicketNumbers(TicketNumbersText(line), [&](std::int16_t number) {
            ++count;
            // Any number outside 1..from, or missing from a non-zero typed pool, flags the line;
            // the first such line returns OutsidePool.
            if (number < 1 || number > from || (typedPool != 0 && ((typedPool >> number) & 1) == 0)) outside = true;
            else ticket |= NumberMask{1} << number;
        });
        if (outside) return std::unexpected(CoverageTicketFault{CoverageTicketProblem::OutsidePool, lineNumber});
        // The count catches too many or too few numbers, the popcount catches repeats: "3 3 7"
        // with match 3 counts three numbers but sets two bits, so WrongCount.
        if (count != match || std::popcount(ticket) != match) {
            return std::unexpected(CoverageTicketFault{CoverageTicketProblem::WrongCount, lineNumber});
        }
        read.tickets.push_back(ticket);
    }
    if (read.tickets.empty()) return std::unexpected(CoverageTicketFault{CoverageTicketProblem::NoTicket, 0});
    if (typedPool != 0) {
        read.pool = typedPool;
    } else {
        for (NumberMask ticket : read.tickets) read.pool |= ticket;
    }
    return read;
}

}  // namespace tesseron
