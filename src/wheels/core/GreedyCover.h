#pragma once
// The first cover of every search: a randomized greedy completion, and the pruning of
// blocks that cover nothing on their own.

#include "wheels/core/CoverageState.h"
#include "wheels/core/Design.h"
#include "wheels/core/SearchBounds.h"

#include <cstddef>

namespace tesseron::wheels {

// Completes `start` (possibly empty) to a cover: while a p-subset is uncovered, adds the best
// of a few random blocks through one of its t-subsets. The blocks of `start` come first, in
// their order. Once `bounds` are reached the cover is still completed, but with the first
// block tried each time, which is many times faster: a stop is not a reason to hand back
// no cover at all.
Design GreedyCover(const DesignParameters& parameters, const Design& start, Random& random,
                   const SearchBounds* bounds = nullptr);

// Drops blocks whose removal uncovers nothing, the least useful first. The first
// `fixedBlocks` blocks are never dropped and keep their places.
// Stops early, still a cover, once `bounds` are reached.
Design PruneRedundant(const DesignParameters& parameters, const Design& design, std::size_t fixedBlocks = 0,
                      const SearchBounds* bounds = nullptr);

}  // namespace tesseron::wheels
