#pragma once
// The figures a coverage table is read by: its rows as the command line lists them, the share
// of drawings that put at least so many numbers on one ticket, and the odds of one ticket.

#include "combos/core/TicketCoverage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesseron {

struct CoverageRow {
    int p = 0;
    int best = 0;
    std::int64_t count = 0;
    std::int64_t drawingsWithP = 0;  // every drawing with p drawn numbers in the pool
};

// The (p, best) that occur: p descending, then best descending.
std::vector<CoverageRow> CoverageRows(const CoverageTable& table);

struct AtLeastShare {
    int best = 0;
    std::int64_t count = 0;  // drawings with this p whose best is `best` or more
    std::int64_t drawingsWithP = 0;
};

// For the drawings with p numbers in the pool: from the lowest best that occurs (reached by
// all of them) to the highest, how many reach at least each best. Empty when no drawing has p.
std::vector<AtLeastShare> AtLeastShares(const CoverageTable& table, int p);

// part of whole in percent, rounded to a tenth, but never rounded onto 0 or 100 when it is
// not: a share that misses a single drawing must not read as a guarantee.
double SharePercent(std::int64_t part, std::int64_t whole);

// The same share as text with a '.' for the decimal sign: "100" and "0" only when exact, a
// tenth otherwise, and "< 0.1" or "> 99.9" where a tenth would round a share onto 0 or 100.
std::string ShareText(std::int64_t part, std::int64_t whole);

// One ticket of `match` numbers against a drawing of `match` out of 1..from: the X of "1 in X"
// for exactly `hits` of its numbers drawn; 0 when that cannot happen.
double SingleTicketOdds(int from, int match, int hits);

}  // namespace tesseron
