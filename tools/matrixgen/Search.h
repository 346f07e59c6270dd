#pragma once
// The local searches: a randomized greedy cover, pruning of redundant blocks, and simulated
// annealing on a fixed number of blocks whose cost is the number of uncovered p-subsets.

#include "CoverageState.h"
#include "Design.h"

#include <chrono>
#include <functional>
#include <optional>

namespace tesseron::matrixgen {

using Clock = std::chrono::steady_clock;

// Completes `start` (possibly empty) to a cover: while a p-subset is uncovered, adds the best
// of a few random blocks through one of its t-subsets.
Design GreedyCover(const DesignParameters& parameters, const Design& start, Random& random);

// Drops blocks whose removal uncovers nothing, the least useful first.
Design PruneRedundant(const DesignParameters& parameters, const Design& design);

// Metropolis search at a fixed temperature: picks an uncovered p-subset, a block meeting it
// in t-1 points, and swaps one point of the block for one of the p-subset. Returns true when
// nothing is left uncovered before the deadline.
bool Anneal(CoverageState& state, Random& random, double temperature, Clock::time_point deadline,
            std::uint64_t* moves = nullptr);

// Tabu search on the same moves: for a random uncovered p-subset, every swap of a point of
// a block meeting it in t-1 points for a missing point of the subset is priced and the best
// one made, unless it puts back a point that left that block within the last `tenure` moves
// (allowed anyway when it reaches a cost never seen before). True when everything is covered.
bool TabuSearch(CoverageState& state, Random& random, int tenure, Clock::time_point deadline,
                std::uint64_t* moves = nullptr);

enum class LocalSearch { kAnneal, kTabu };

// One step of the descent: `design` with blocks removed down to `target` (least damage
// first), then annealed. The covering design of `target` blocks when found.
std::optional<Design> TryWithFewer(const DesignParameters& parameters, const Design& design, std::size_t target,
                                   Random& random, double temperature, Clock::time_point deadline,
                                   LocalSearch method = LocalSearch::kAnneal);

// The descent: one block fewer (or a larger step while it succeeds) at a time, each try
// given a slice of the time left; `best` holds the smallest verified design reached.
bool DescendFrom(const DesignParameters& parameters, Design& best, Clock::time_point deadline, Random& random,
                 double temperature, LocalSearch method, const std::function<void(const Design&)>& onImprovement);

}  // namespace tesseron::matrixgen
