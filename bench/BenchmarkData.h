#pragma once
// The work the benchmark measures: the shipped drawing history of a game read from a fresh
// drawing database, and the filter input the automatic scheme makes from it.

#include "combos/core/RawCombinations.h"
#include "filter/core/FilterEngine.h"

#include <cstdint>
#include <vector>

namespace tesseron::bench {

// Every combination of `match` of the numbers 1..picks.
RawCombinations AllPicks(int picks, int match);

// The filter as the product runs it after the automatic scheme: the scheme made from the last
// 15 drawings of game `historyGame`, the newest drawing as the repeat reference and every
// drawing of that game for HistoryMatch, measured as a game of `match` numbers from `from`.
FilterInput AutomaticSchemeInput(std::int32_t historyGame, int from, int match);

// The shipped drawings of game `historyGame`, oldest first, each its first `match` numbers.
std::vector<TicketNumbers> ShippedDrawingsOldestFirst(std::int32_t historyGame, int match);

}  // namespace tesseron::bench
