#pragma once
// The first cover of every search: a randomized greedy completion, and the pruning of
// blocks that cover nothing on their own.

#include "wheels/core/CoverageState.h"
#include "wheels/core/Design.h"

#include <cstddef>

namespace tesseron::wheels {

// Completes `start` (possibly empty) to a cover: while a p-subset is uncovered, adds the best
// of a few random blocks through one of its t-subsets. The blocks of `start` come first, in
// their order.
Design GreedyCover(const DesignParameters& parameters, const Design& start, Random& random);

// Drops blocks whose removal uncovers nothing, the least useful first. The first
// `fixedBlocks` blocks are never dropped and keep their places.
Design PruneRedundant(const DesignParameters& parameters, const Design& design, std::size_t fixedBlocks = 0);

}  // namespace tesseron::wheels
