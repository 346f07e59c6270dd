/*
 * Repairs a design at a fixed size with point swaps that lower the count of uncovered p-subsets
 * kept by CoverageState. Both searches draw a random uncovered p-subset and find a free block
 * meeting it in t-1 points, or else any free block. They then swap a block point outside the
 * subset for a subset point missing from the block. Anneal makes one random swap and keeps a
 * worsening one with probability exp(-delta/temperature). TabuSearch prices every such swap by
 * trying and undoing it, then makes a best one, barring recent returns.
 */
#include "wheels/core/LocalSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesseron::wheels {

namespace {

std::size_t RandomBelow(Random& random, std::size_t bound) {
    // bound must be positive.
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}

// A block that may change, for a p-subset that no block comes near.
bool AnyFreeBlock(const CoverageState& state, std::size_t fixedBlocks, Random& random, std::size_t& block) {
    if (state.BlockCount() <= fixedBlocks) return false;
    // Only blocks at or after fixedBlocks are drawn, each equally likely.
    block = fixedBlocks + RandomBelow(random, state.BlockCount() - fixedBlocks);
    return true;
}

}  // namespace

bool Anneal(CoverageState& state, Random& random, double temperature, const SearchBounds& bounds,
            std::size_t fixedBlocks, std::uint64_t* moves) {
    // Acceptance chances are tabulated for deltas 0..63; with temperature 2, a delta of 1 is kept
    // with probability exp(-0.5), about 0.61.
    std::array<double, 64> acceptance{};
    for (std::size_t delta = 0; delta < acceptance.size(); ++delta) {
        acceptance[delta] = std::exp(-static_cast<double>(delta) / temperature);
    }
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<int> points;
    std::uint64_t count = 0;
    std::array<int, 9> outside{}, missing{};
    while (state.Uncovered() > 0) {
        // Bounds are checked once every 64 iterations to keep the loop cheap; iterations without a
        // move still count.
        if ((++count & 63U) == 0 && bounds.Reached()) break;
        const auto pSubset = state.RandomUncovered(random, points);
        std::size_t block = 0;
        // A near block among the fixed ones is not used; a random free block is taken instead, and
        // with no free block the search gives up.
        if (!state.PickNearBlock(pSubset, random, block) || block < fixedBlocks) {
            if (!AnyFreeBlock(state, fixedBlocks, random, block)) break;
        }
        const auto blockPoints = state.BlockAt(block);
        std::size_t outsideCount = 0, missingCount = 0;
        for (int point : blockPoints) {
            if (std::find(pSubset.begin(), pSubset.end(), point) == pSubset.end()) outside[outsideCount++] = point;
        }
        for (int point : pSubset) {
            if (std::find(blockPoints.begin(), blockPoints.end(), point) == blockPoints.end()) {
                missing[missingCount++] = point;
            }
        }
        // No swap exists when the block lies inside the subset or already holds all of it; the
        // iteration passes without a move.
        if (outsideCount == 0 || missingCount == 0) continue;
        const int oldPoint = outside[RandomBelow(random, outsideCount)];
        const int newPoint = missing[RandomBelow(random, missingCount)];
        const long delta = state.ReplacePoint(block, oldPoint, newPoint);
        // Swaps that leave as many or fewer p-subsets uncovered are always kept.
        if (delta <= 0) continue;
        // A worsening of 64 or more is never accepted; a rejection undoes the change by swapping
        // back.
        const double chance = delta < 64 ? acceptance[static_cast<std::size_t>(delta)] : 0.0;
        if (uniform(random) >= chance) state.ReplacePoint(block, newPoint, oldPoint);
    }
    if (moves) *moves += count;
    // False when the bounds stopped the search or no block may change.
    return state.Uncovered() == 0;
}

bool Anneal(CoverageState& state, Random& random, double temperature, Clock::time_point deadline,
            std::uint64_t* moves) {
    SearchBounds bounds;
    bounds.deadline = deadline;
    return Anneal(state, random, temperature, bounds, 0, moves);
}

bool TabuSearch(CoverageState& state, Random& random, int tenure, const SearchBounds& bounds, std::size_t fixedBlocks,
                std::uint64_t* moves) {
    const auto n = static_cast<std::size_t>(state.Parameters().n);
    // tabuUntil[block * n + point]: the move from which the point may enter the block again.
    std::vector<std::uint64_t> tabuUntil(state.BlockCount() * n, 0);
    std::vector<int> points;
    std::vector<std::size_t> near;
    struct Move {
        std::size_t block;
        int oldPoint, newPoint;
    };
    std::vector<Move> bestMoves;
    long lowest = static_cast<long>(state.Uncovered());
    std::uint64_t move = 0;
    while (state.Uncovered() > 0) {
        // A move prices every swap near the subset, so a check per move costs nothing and
        // keeps a stop prompt even where one move is slow.
        ++move;
        if (bounds.Reached()) break;
        const auto pSubset = state.RandomUncovered(random, points);
        state.NearBlocks(pSubset, near);
        // Fixed blocks are removed from the candidates; if none remain, one random free block is
        // tried instead.
        std::erase_if(near, [&](std::size_t block) { return block < fixedBlocks; });
        if (near.empty()) {
            std::size_t block = 0;
            if (!AnyFreeBlock(state, fixedBlocks, random, block)) break;
            near.push_back(block);
        }
        const long current = static_cast<long>(state.Uncovered());
        long bestDelta = 0;
        bestMoves.clear();
        for (std::size_t block : near) {
            std::array<int, 9> outside{}, missing{};
            std::size_t outsideCount = 0, missingCount = 0;
            const auto blockPoints = state.BlockAt(block);
            for (int point : blockPoints) {
                if (std::find(pSubset.begin(), pSubset.end(), point) == pSubset.end()) outside[outsideCount++] = point;
            }
            for (int point : pSubset) {
                if (std::find(blockPoints.begin(), blockPoints.end(), point) == blockPoints.end()) {
                    missing[missingCount++] = point;
                }
            }
            for (std::size_t i = 0; i < outsideCount; ++i) {
                for (std::size_t j = 0; j < missingCount; ++j) {
                    // Each swap is priced by making it and swapping straight back, so the state is
                    // unchanged after pricing.
                    const long delta = state.ReplacePoint(block, outside[i], missing[j]);
                    state.ReplacePoint(block, missing[j], outside[i]);
                    // A swap is tabu when its entering point left this block recently; it is then
                    // kept only if it would reach fewer uncovered p-subsets than ever seen.
                    const bool tabu = tabuUntil[block * n + static_cast<std::size_t>(missing[j])] > move;
                    if (tabu && current + delta >= lowest) continue;
                    // All swaps of the lowest delta are kept, worsening ones included, so the
                    // search can climb out of a local minimum; ties are broken at random below.
                    if (bestMoves.empty() || delta < bestDelta) {
                        bestDelta = delta;
                        bestMoves.clear();
                    }
                    if (delta == bestDelta) bestMoves.push_back({block, outside[i], missing[j]});
                }
            }
        }
        // When every swap is tabu and none beats the lowest cost, the move passes without change.
        if (bestMoves.empty()) continue;
        const Move chosen = bestMoves[RandomBelow(random, bestMoves.size())];
        state.ReplacePoint(chosen.block, chosen.oldPoint, chosen.newPoint);
        // The leaving point is barred from this block until move + tenure: with tenure 12, a point
        // leaving at move 100 may come back from move 112.
        tabuUntil[chosen.block * n + static_cast<std::size_t>(chosen.oldPoint)] =
            move + static_cast<std::uint64_t>(tenure);
        lowest = std::min(lowest, static_cast<long>(state.Uncovered()));
    }
    if (moves) *moves += move;
    return state.Uncovered() == 0;
}

bool TabuSearch(CoverageState& state, Random& random, int tenure, Clock::time_point deadline, std::uint64_t* moves) {
    SearchBounds bounds;
    bounds.deadline = deadline;
    return TabuSearch(state, random, tenure, bounds, 0, moves);
}

}  // namespace tesseron::wheels
