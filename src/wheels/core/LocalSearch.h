#pragma once
// The local searches at a fixed number of blocks, whose cost is the number of uncovered
// p-subsets: a move swaps a point of a block meeting an uncovered p-subset in t-1 points for
// a missing point of that subset. Blocks before `fixedBlocks` are never changed.

#include "wheels/core/CoverageState.h"
#include "wheels/core/SearchBounds.h"

#include <cstdint>

namespace tesseron::wheels {

// Long enough to leave a local minimum, short enough to come back to a good block.
inline constexpr int kTabuTenure = 12;

enum class LocalSearch { kAnneal, kTabu };

// Metropolis search at a fixed temperature: picks an uncovered p-subset, a block meeting it
// in t-1 points, and swaps one point of the block for one of the p-subset. Returns true when
// nothing is left uncovered before the bounds are reached.
bool Anneal(CoverageState& state, Random& random, double temperature, const SearchBounds& bounds,
            std::size_t fixedBlocks = 0, std::uint64_t* moves = nullptr);
bool Anneal(CoverageState& state, Random& random, double temperature, Clock::time_point deadline,
            std::uint64_t* moves = nullptr);

// Tabu search on the same moves: for a random uncovered p-subset, every swap of a point of
// a block meeting it in t-1 points for a missing point of the subset is priced and the best
// one made, unless it puts back a point that left that block within the last `tenure` moves
// (allowed anyway when it reaches a cost never seen before). True when everything is covered.
bool TabuSearch(CoverageState& state, Random& random, int tenure, const SearchBounds& bounds,
                std::size_t fixedBlocks = 0, std::uint64_t* moves = nullptr);
bool TabuSearch(CoverageState& state, Random& random, int tenure, Clock::time_point deadline,
                std::uint64_t* moves = nullptr);

}  // namespace tesseron::wheels
