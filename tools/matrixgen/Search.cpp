/*
 * These are randomized searches over a CoverageState, which keeps the blocks and the count of
 * uncovered p-subsets. GreedyCover adds blocks until nothing is uncovered, and PruneRedundant
 * drops blocks whose removal uncovers nothing. Anneal and TabuSearch keep the block count fixed
 * and swap points in and out of blocks to drive the uncovered count to zero. TryWithFewer removes
 * blocks down to a target and hands the state to one of those two searches. DescendFrom repeats
 * that, and it accepts a result only after VerifyDesign passes.
 */
#include "Search.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesseron::matrixgen {

namespace {

// `bound` must be at least 1; the result is uniform in 0 .. bound - 1.
int RandomBelow(Random& random, std::size_t bound) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
}

// A block holding a random t-subset (sometimes more) of `pSubset`, filled with random points.
Block CandidateThrough(const DesignParameters& parameters, std::span<const int> pSubset, Random& random) {
    std::vector<int> pool(pSubset.begin(), pSubset.end());
    std::shuffle(pool.begin(), pool.end(), random);
    const int most = std::min(parameters.k, parameters.p);
    // The candidate takes between t and min(k, p) points of the shuffled subset, so it meets the
    // subset in at least t points. Example: t 4, k 6, p 5 gives most 5, so 4 or 5 points come from
    // the subset.
    const int fromSubset = parameters.t + RandomBelow(random, static_cast<std::size_t>(most - parameters.t + 1));
    Block block(pool.begin(), pool.begin() + fromSubset);
    std::vector<bool> used(static_cast<std::size_t>(parameters.n), false);
    for (int point : block) used[static_cast<std::size_t>(point)] = true;
    // The remaining places are filled by rejection sampling of distinct points, which needs n >= k
    // or the loop never ends.
    while (static_cast<int>(block.size()) < parameters.k) {
        const int point = RandomBelow(random, static_cast<std::size_t>(parameters.n));
        if (used[static_cast<std::size_t>(point)]) continue;
        used[static_cast<std::size_t>(point)] = true;
        block.push_back(point);
    }
    std::sort(block.begin(), block.end());
    return block;
}

// Long enough to leave a local minimum, short enough to come back to a good block.
constexpr int kTabuTenure = 12;

}  // namespace

Design GreedyCover(const DesignParameters& parameters, const Design& start, Random& random) {
    CoverageState state(parameters);
    // The blocks of `start` go in first, so only the subsets they leave uncovered get patched; an
    // empty start builds a cover from scratch.
    for (const Block& block : start) state.AddBlock(block);
    constexpr int kCandidates = 24;
    std::vector<int> points;
    while (state.Uncovered() > 0) {
        const auto pSubset = state.RandomUncovered(random, points);
        Block best;
        long bestGain = -1;
        for (int attempt = 0; attempt < kCandidates; ++attempt) {
            Block candidate = CandidateThrough(parameters, pSubset, random);
            // Each candidate is added, its gain is measured as the drop in the uncovered count,
            // and it is removed again as the last block, so the state is unchanged between
            // attempts.
            const long before = static_cast<long>(state.Uncovered());
            state.AddBlock(candidate);
            const long gain = before - static_cast<long>(state.Uncovered());
            state.RemoveBlock(state.BlockCount() - 1);
            // A bestGain of -1 makes the first candidate win even with a gain of 0; on ties the
            // earlier candidate stays.
            if (gain > bestGain) {
                bestGain = gain;
                best = std::move(candidate);
            }
        }
        // Every candidate passes through the chosen uncovered subset in at least t points, so each
        // added block covers at least that subset and the loop ends.
        state.AddBlock(best);
    }
    return state.CurrentDesign();
}

Design PruneRedundant(const DesignParameters& parameters, const Design& design) {
    CoverageState state(parameters);
    for (const Block& block : design) state.AddBlock(block);
    // Later blocks of a seed are usually the patches; try them first.
    for (std::size_t index = state.BlockCount(); index-- > 0;) {
        // A block is removed only when its removal damage is zero, so the cover stays complete.
        // The index check skips positions that earlier removals have left beyond the current block
        // count.
        if (index < state.BlockCount() && state.RemovalDamage(index) == 0) state.RemoveBlock(index);
    }
    return state.CurrentDesign();
}

bool Anneal(CoverageState& state, Random& random, double temperature, Clock::time_point deadline,
            std::uint64_t* moves) {
    // exp(-delta / T) is tabled for deltas 0..63, and larger deltas are never accepted. Example: T
    // 0.4 and delta 1 give about 0.082.
    std::array<double, 64> acceptance{};
    for (std::size_t delta = 0; delta < acceptance.size(); ++delta) {
        acceptance[delta] = std::exp(-static_cast<double>(delta) / temperature);
    }
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<int> points;
    std::uint64_t count = 0;
    std::array<int, 9> outside{}, missing{};
    while (state.Uncovered() > 0) {
        // The clock is read only once every 1024 iterations; skipped iterations count as well.
        if ((++count & 1023U) == 0 && Clock::now() >= deadline) break;
        const auto pSubset = state.RandomUncovered(random, points);
        std::size_t block = 0;
        if (!state.PickNearBlock(pSubset, random, block)) {
            // When no near block is found, a random block is tried instead.
            block = static_cast<std::size_t>(RandomBelow(random, state.BlockCount()));
        }
        const auto blockPoints = state.BlockAt(block);
        std::size_t outsideCount = 0, missingCount = 0;
        // `outside` holds the block's points that are not in the subset, and `missing` holds the
        // subset's points that are not in the block. The fixed arrays of 9 require blocks and
        // p-subsets of at most 9 points.
        for (int point : blockPoints) {
            if (std::find(pSubset.begin(), pSubset.end(), point) == pSubset.end()) outside[outsideCount++] = point;
        }
        for (int point : pSubset) {
            if (std::find(blockPoints.begin(), blockPoints.end(), point) == blockPoints.end()) {
                missing[missingCount++] = point;
            }
        }
        // A swap needs a point to give up and a point to take; otherwise the iteration is wasted.
        if (outsideCount == 0 || missingCount == 0) continue;
        const int oldPoint = outside[static_cast<std::size_t>(RandomBelow(random, outsideCount))];
        const int newPoint = missing[static_cast<std::size_t>(RandomBelow(random, missingCount))];
        const long delta = state.ReplacePoint(block, oldPoint, newPoint);
        // ReplacePoint returns the change in the uncovered count; moves that do not worsen it are
        // always kept.
        if (delta <= 0) continue;
        const double chance = delta < 64 ? acceptance[static_cast<std::size_t>(delta)] : 0.0;
        // A rejected move is undone by swapping the points back.
        if (uniform(random) >= chance) state.ReplacePoint(block, newPoint, oldPoint);
    }
    if (moves) *moves += count;
    return state.Uncovered() == 0;
}

bool TabuSearch(CoverageState& state, Random& random, int tenure, Clock::time_point deadline, std::uint64_t* moves) {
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
        // The deadline is checked once every 256 iterations, and `move` counts iterations
        // including those that make no move.
        if ((++move & 255U) == 0 && Clock::now() >= deadline) break;
        const auto pSubset = state.RandomUncovered(random, points);
        state.NearBlocks(pSubset, near);
        // A random block stands in when no near block exists.
        if (near.empty()) near.push_back(static_cast<std::size_t>(RandomBelow(random, state.BlockCount())));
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
                    // Each swap is priced by making it and undoing it at once, so the state is
                    // unchanged while candidates are compared.
                    const long delta = state.ReplacePoint(block, outside[i], missing[j]);
                    state.ReplacePoint(block, missing[j], outside[i]);
                    const bool tabu = tabuUntil[block * n + static_cast<std::size_t>(missing[j])] > move;
                    // A tabu swap is still allowed when it would reach a cost below the lowest
                    // seen so far.
                    if (tabu && current + delta >= lowest) continue;
                    // All moves with the smallest delta are collected, even positive ones. Making
                    // the best move even when it worsens the cost is how the search leaves a local
                    // minimum.
                    if (bestMoves.empty() || delta < bestDelta) {
                        bestDelta = delta;
                        bestMoves.clear();
                    }
                    if (delta == bestDelta) bestMoves.push_back({block, outside[i], missing[j]});
                }
            }
        }
        if (bestMoves.empty()) continue;
        // Ties are broken at random.
        const Move chosen = bestMoves[static_cast<std::size_t>(RandomBelow(random, bestMoves.size()))];
        state.ReplacePoint(chosen.block, chosen.oldPoint, chosen.newPoint);
        // The point that left the block may not re-enter it for `tenure` moves. Example: move 100
        // with tenure 12 bars it until move 112.
        tabuUntil[chosen.block * n + static_cast<std::size_t>(chosen.oldPoint)] =
            move + static_cast<std::uint64_t>(tenure);
        lowest = std::min(lowest, static_cast<long>(state.Uncovered()));
    }
    if (moves) *moves += move;
    return state.Uncovered() == 0;
}

std::optional<Design> TryWithFewer(const DesignParameters& parameters, const Design& design, std::size_t target,
                                   Random& random, double temperature, Clock::time_point deadline, LocalSearch method) {
    // Zero blocks can never cover anything, so no search is tried.
    if (target == 0) return std::nullopt;
    CoverageState state(parameters);
    for (const Block& block : design) state.AddBlock(block);
    constexpr std::size_t kSample = 24;
    while (state.BlockCount() > target) {
        std::size_t chosen = 0;
        long least = -1;
        // Up to 24 random indices are sampled, with repeats allowed, and the one whose removal
        // uncovers the fewest p-subsets is dropped. This repeats until `target` blocks remain.
        const std::size_t sample = std::min(kSample, state.BlockCount());
        for (std::size_t i = 0; i < sample; ++i) {
            const std::size_t index = static_cast<std::size_t>(RandomBelow(random, state.BlockCount()));
            const long damage = state.RemovalDamage(index);
            if (least < 0 || damage < least) {
                least = damage;
                chosen = index;
            }
        }
        state.RemoveBlock(chosen);
    }
    // The result is complete only if the chosen search covers everything before the deadline; it
    // is not verified here.
    const bool covered = method == LocalSearch::kTabu ? TabuSearch(state, random, kTabuTenure, deadline)
                                                      : Anneal(state, random, temperature, deadline);
    if (!covered) return std::nullopt;
    return state.CurrentDesign();
}

bool DescendFrom(const DesignParameters& parameters, Design& best, Clock::time_point deadline, Random& random,
                 double temperature, LocalSearch method, const std::function<void(const Design&)>& onImprovement) {
    auto secondsLeft = [&] { return std::chrono::duration<double>(deadline - Clock::now()).count(); };
    bool improved = false;
    // The first step is a fortieth of the design. Example: 200 blocks give a step of 5.
    std::size_t step = std::max<std::size_t>(1, best.size() / 40);
    while (Clock::now() < deadline && best.size() > 1) {
        const double remaining = secondsLeft();
        // A large step gets a short slice of at least 0.5 s or an eighth of what is left; step 1
        // gets at least 3 s or half. Example: 60 s left gives 7.5 s at step 5 and 30 s at step 1,
        // each capped by what remains.
        const double slice = step > 1 ? std::min(remaining, std::max(0.5, remaining / 8))
                                      : std::min(remaining, std::max(3.0, remaining / 2));
        const auto sliceEnd =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slice));
        auto found = TryWithFewer(parameters, best, best.size() - step, random, temperature, sliceEnd, method);
        // Only an exactly verified design replaces `best`, and each replacement is reported
        // through onImprovement.
        if (found && VerifyDesign(parameters, *found)) {
            best = std::move(*found);
            improved = true;
            onImprovement(best);
        } else {
            // A failure halves the step down to 1, where failed tries simply repeat until the
            // deadline.
            step = std::max<std::size_t>(1, step / 2);
        }
    }
    return improved;
}

}  // namespace tesseron::matrixgen
