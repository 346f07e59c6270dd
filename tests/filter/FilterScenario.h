#pragma once
// Random filter runs for the equivalence tests: lists, settings, reference drawings and
// histories drawn from a fixed seed, with the odd inputs the definitions must survive.

#include "combos/core/RawCombinations.h"
#include "filter/core/FilterEngine.h"

#include <random>
#include <vector>

namespace tesseron::testing {

struct FilterScenario {
    RawCombinations raw;
    FilterInput input;
    std::vector<TicketNumbers> materialised;  // the raw rows, for the oracle
};

enum class ListKind { FullCombination, ExplicitRows, FullWithOtherMatch };

FilterScenario MakeScenario(std::mt19937& random, ListKind kind);

// Settings like the automatic scheme makes: every condition but FixedNumbers checked, bounds
// around the typical values of `match` numbers out of `from`.
FilterSettings TypicalScheme(int from, int match);

std::vector<TicketNumbers> Materialise(const RawCombinations& raw);

}  // namespace tesseron::testing
