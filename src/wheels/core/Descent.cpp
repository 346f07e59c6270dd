/*
 * Shrinks a verified cover one step at a time. TryWithFewer rebuilds a CoverageState from a design
 * and drops blocks, chosen by sampled removal damage, until it reaches the target count. Anneal or
 * TabuSearch then repairs the holes, and the result is not checked there. DescendFrom calls it
 * again and again with a shrinking step and a slice of the remaining time, and replaces `best`
 * only with results that VerifyDesign accepts.
 */
#include "wheels/core/Descent.h"

#include <algorithm>

namespace tesseron::wheels {

std::optional<Design> TryWithFewer(const DesignParameters& parameters, const Design& design, std::size_t target,
                                   Random& random, double temperature, const SearchBounds& bounds, LocalSearch method,
                                   std::size_t fixedBlocks) {
    // Only strictly smaller targets are tried, and only those that keep at least one block and
    // room for every fixed block; anything else returns nothing at once.
    if (target == 0 || target < fixedBlocks || target >= design.size()) return std::nullopt;
    CoverageState state(parameters);
    for (const Block& block : design) state.AddBlock(block);
    constexpr std::size_t kSample = 24;
    while (state.BlockCount() > target) {
        if (bounds.Stopped()) return std::nullopt;
        const std::size_t free = state.BlockCount() - fixedBlocks;
        std::size_t chosen = fixedBlocks;
        long least = -1;
        // Up to 24 free indices are drawn with repetition, and the one with the least
        // RemovalDamage is removed; with 10 free blocks only 10 draws are made. Since BlockCount()
        // > target >= fixedBlocks, the last block, which RemoveBlock moves into the hole, is
        // itself free, so fixed blocks keep their indices.
        const std::size_t sample = std::min(kSample, free);
        for (std::size_t i = 0; i < sample; ++i) {
            const std::size_t index = fixedBlocks + std::uniform_int_distribution<std::size_t>(0, free - 1)(random);
            const long damage = state.RemovalDamage(index);
            if (least < 0 || damage < least) {
                least = damage;
                chosen = index;
            }
        }
        state.RemoveBlock(chosen);
    }
    const bool covered = method == LocalSearch::kTabu ? TabuSearch(state, random, kTabuTenure, bounds, fixedBlocks)
                                                      : Anneal(state, random, temperature, bounds, fixedBlocks);
    // A stopped or failed search yields nothing; DescendFrom verifies any design returned.
    if (!covered) return std::nullopt;
    return state.CurrentDesign();
}

std::optional<Design> TryWithFewer(const DesignParameters& parameters, const Design& design, std::size_t target,
                                   Random& random, double temperature, Clock::time_point deadline, LocalSearch method) {
    SearchBounds bounds;
    bounds.deadline = deadline;
    return TryWithFewer(parameters, design, target, random, temperature, bounds, method);
}

bool DescendFrom(const DesignParameters& parameters, Design& best, const SearchBounds& bounds, Random& random,
                 double temperature, LocalSearch method, const std::function<void(const Design&)>& onImprovement,
                 std::size_t fixedBlocks) {
    const auto deadline = bounds.deadline;
    auto secondsLeft = [&] { return std::chrono::duration<double>(deadline - Clock::now()).count(); };
    bool improved = false;
    // At least one block always stays, along with every fixed block.
    const std::size_t least = std::max<std::size_t>(1, fixedBlocks);
    // The first step is a fortieth of the free blocks, at least 1: 200 free blocks give a step of
    // 5. It is capped so the target never drops under `least`, and it never grows.
    std::size_t step = std::max<std::size_t>(1, (best.size() - std::min(best.size(), fixedBlocks)) / 40);
    while (!bounds.Reached() && best.size() > least && best.size() > bounds.enough) {
        step = std::min(step, best.size() - least);
        const double remaining = secondsLeft();
        // Steps above 1 get an eighth of the time left (at least half a second), single steps get
        // half (at least 3 s), and neither gets more than is left: with 80 s left, step 5 gets 10
        // s and step 1 gets 40 s.
        const double slice = step > 1 ? std::min(remaining, std::max(0.5, remaining / 8))
                                      : std::min(remaining, std::max(3.0, remaining / 2));
        // The copy keeps every other limit of `bounds` and only brings the deadline closer.
        SearchBounds slicePart = bounds;
        slicePart.deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slice));
        auto found =
            TryWithFewer(parameters, best, best.size() - step, random, temperature, slicePart, method, fixedBlocks);
        if (found && VerifyDesign(parameters, *found)) {
            best = std::move(*found);
            improved = true;
            if (onImprovement) onImprovement(best);
        } else {
            // A failure halves the step, down to 1; a success keeps it, so the next try removes
            // the same number again.
            step = std::max<std::size_t>(1, step / 2);
        }
    }
    return improved;
}

bool DescendFrom(const DesignParameters& parameters, Design& best, Clock::time_point deadline, Random& random,
                 double temperature, LocalSearch method, const std::function<void(const Design&)>& onImprovement) {
    SearchBounds bounds;
    bounds.deadline = deadline;
    return DescendFrom(parameters, best, bounds, random, temperature, method, onImprovement, 0);
}

}  // namespace tesseron::wheels
