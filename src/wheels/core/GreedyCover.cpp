/*
 * Builds and trims covers on a CoverageState. GreedyCover repeatedly picks an uncovered p-subset
 * and prices random candidate blocks through it by adding and then removing each one. It keeps the
 * candidate that covers the most. PruneRedundant walks the free blocks from the end and drops
 * those whose RemovalDamage is zero.
 */
#include "wheels/core/GreedyCover.h"

#include <algorithm>

namespace tesseron::wheels {

namespace {

int RandomBelow(Random& random, std::size_t bound) {
    // bound must be positive; the result lies in 0..bound-1.
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
}

// A block holding a random t-subset (sometimes more) of `pSubset`, filled with random points.
Block CandidateThrough(const DesignParameters& parameters, std::span<const int> pSubset, Random& random) {
    std::vector<int> pool(pSubset.begin(), pSubset.end());
    std::shuffle(pool.begin(), pool.end(), random);
    const int most = std::min(parameters.k, parameters.p);
    // Takes between t and min(k, p) points of the shuffled p-subset: with t = 3, k = 6, p = 5 that
    // is 3, 4 or 5 points, so the block always covers this p-subset.
    const int fromSubset = parameters.t + RandomBelow(random, static_cast<std::size_t>(most - parameters.t + 1));
    Block block(pool.begin(), pool.begin() + fromSubset);
    std::vector<bool> used(static_cast<std::size_t>(parameters.n), false);
    for (int point : block) used[static_cast<std::size_t>(point)] = true;
    // Fills the block with random unused points by rejection, so it needs n >= k to finish.
    while (static_cast<int>(block.size()) < parameters.k) {
        const int point = RandomBelow(random, static_cast<std::size_t>(parameters.n));
        if (used[static_cast<std::size_t>(point)]) continue;
        used[static_cast<std::size_t>(point)] = true;
        block.push_back(point);
    }
    std::sort(block.begin(), block.end());
    return block;
}

}  // namespace

Design GreedyCover(const DesignParameters& parameters, const Design& start, Random& random,
                   const SearchBounds* bounds) {
    CoverageState state(parameters);
    for (const Block& block : start) state.AddBlock(block);
    constexpr int kCandidates = 24;
    int candidates = kCandidates;
    std::vector<int> points;
    while (state.Uncovered() > 0) {
        if (bounds && candidates > 1 && bounds->Reached()) candidates = 1;
        const auto pSubset = state.RandomUncovered(random, points);
        Block best;
        long bestGain = -1;
        for (int attempt = 0; attempt < candidates; ++attempt) {
            Block candidate = CandidateThrough(parameters, pSubset, random);
            const long before = static_cast<long>(state.Uncovered());
            // The candidate is priced by trial: it goes in as the last block, so removing the last
            // index undoes it without moving any other block.
            state.AddBlock(candidate);
            const long gain = before - static_cast<long>(state.Uncovered());
            state.RemoveBlock(state.BlockCount() - 1);
            // Every candidate covers the chosen p-subset, so its gain is at least 1 and some
            // candidate always replaces the initial -1; each round therefore shrinks the uncovered
            // count.
            if (gain > bestGain) {
                bestGain = gain;
                best = std::move(candidate);
            }
        }
        state.AddBlock(best);
    }
    return state.CurrentDesign();
}

Design PruneRedundant(const DesignParameters& parameters, const Design& design, std::size_t fixedBlocks,
                      const SearchBounds* bounds) {
    CoverageState state(parameters);
    for (const Block& block : design) state.AddBlock(block);
    // Later blocks of a seed are usually the patches; try them first. Removing block i moves
    // the last block into its place, which is never one of the fixed ones.
    for (std::size_t index = state.BlockCount(); index-- > fixedBlocks;) {
        if (bounds && bounds->Reached()) break;
        // The check against BlockCount() guards indices past the shrinking end; a block is dropped
        // only if no p-subset relies on it alone.
        if (index < state.BlockCount() && state.RemovalDamage(index) == 0) state.RemoveBlock(index);
    }
    return state.CurrentDesign();
}

}  // namespace tesseron::wheels
