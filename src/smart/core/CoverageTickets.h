#pragma once
// The tickets of a coverage count, read out of ticket lines as the prize check reads them
// (ticket number and bonus part dropped, blank lines skipped): each line one ticket of
// exactly `match` different numbers of the pool. The command line and the coverage window
// read through this one function, so that both count the same tickets.

#include "combos/core/TicketCoverage.h"

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

namespace tesseron {

struct CoverageTickets {
    std::vector<NumberMask> tickets;
    NumberMask pool = 0;  // the typed pool, or every number on the tickets
};

enum class CoverageTicketProblem {
    OutsidePool,  // a number outside 1..from, or outside the typed pool
    WrongCount,   // not exactly `match` different numbers
    NoTicket,     // no line holds a ticket
};

struct CoverageTicketFault {
    CoverageTicketProblem problem = CoverageTicketProblem::NoTicket;
    std::int64_t line = 0;  // 1-based; 0 for NoTicket
};

// Whether coverage can be counted for a game of `match` out of `from` at all.
inline bool CoverageServesGame(int from, int match) {
    return from >= 1 && from <= 63 && match >= 1 && match <= 8 && match <= from;
}

// `typedPool` 0 takes every number on the tickets as the pool.
std::expected<CoverageTickets, CoverageTicketFault> ReadCoverageTickets(std::string_view text, int from, int match,
                                                                        NumberMask typedPool = 0);

}  // namespace tesseron
