/*
 * Anneals a design of exactly `target` blocks in which most blocks come in whole orbits: each
 * group element applied to one base block, with free blocks filling the remainder. Each step picks
 * an uncovered p-subset and a block near it, or a random block when none is found. It then swaps
 * one of the block's points outside the subset for one subset point the block lacks. A free block
 * changes alone; an orbit block has its change pulled back to the base block through the inverse
 * permutation and pushed to every member. Worse moves pass a Metropolis test and are undone when
 * they fail.
 */
#include "OrbitSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesseron::matrixgen {

namespace {

int RandomBelow(Random& random, std::size_t bound) {
    // Uniform in [0, bound); every caller passes the size of a non-empty container or the positive
    // target.
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
}

}  // namespace

std::optional<Design> OrbitAnneal(const DesignParameters& parameters, const PermutationGroup& group, std::size_t target,
                                  const Design& start, Random& random, double temperature, Clock::time_point deadline) {
    // Base blocks and free blocks are both drawn from `start` when it has blocks, so the search
    // begins near a known good design.
    auto startingBlock = [&]() {
        return start.empty() ? RandomBlock(parameters, random)
                             : start[static_cast<std::size_t>(RandomBelow(random, start.size()))];
    };
    const std::size_t order = group.elements.size();
    // An order below 2 gives no reduction, and at least two full orbits must fit: order 12 with
    // target 20 gives 24 > 20, so nullopt.
    if (order < 2 || order * 2 > target) return std::nullopt;
    // inverses[g][x]: the point g maps onto x.
    std::vector<Permutation> inverses;
    for (const Permutation& element : group.elements) {
        Permutation inverse(element.size());
        // Inverting each element once lets a point of any orbit member be pulled back to the base
        // block in constant time.
        for (std::size_t x = 0; x < element.size(); ++x)
            inverse[static_cast<std::size_t>(element[x])] = static_cast<int>(x);
        inverses.push_back(std::move(inverse));
    }
    CoverageState state(parameters);
    // Block i is element elementOfBlock[i] applied to the base block of orbit orbitOfBlock[i]
    // (-1: a free block). An orbit keeps one block per group element; a base block with a
    // symmetry of its own simply repeats blocks, which the later descent removes.
    std::vector<int> orbitOfBlock, elementOfBlock;
    std::vector<std::vector<std::size_t>> orbitBlocks;
    // Whole orbits first, then free blocks for the remainder: target 100 and order 12 give 8
    // orbits of 96 blocks, then 4 free blocks below.
    const std::size_t orbitCount = target / order;
    while (orbitBlocks.size() < orbitCount) {
        const Block base = startingBlock();
        std::vector<std::size_t> indices;
        for (std::size_t g = 0; g < order; ++g) {
            indices.push_back(state.BlockCount());
            orbitOfBlock.push_back(static_cast<int>(orbitBlocks.size()));
            elementOfBlock.push_back(static_cast<int>(g));
            state.AddBlock(ImageOf(group.elements[g], base));
        }
        orbitBlocks.push_back(std::move(indices));
    }
    while (state.BlockCount() < target) {
        orbitOfBlock.push_back(-1);
        elementOfBlock.push_back(-1);
        state.AddBlock(startingBlock());
    }

    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<int> points;
    std::uint64_t count = 0;
    std::vector<std::pair<int, int>> changes;  // per orbit member: the point leaving, the point coming
    while (state.Uncovered() > 0) {
        // The clock is read only every 256 steps, so the deadline is checked cheaply in the tight
        // loop.
        if ((++count & 255U) == 0 && Clock::now() >= deadline) return std::nullopt;
        const auto pSubset = state.RandomUncovered(random, points);
        std::size_t index = 0;
        if (!state.PickNearBlock(pSubset, random, index)) index = static_cast<std::size_t>(RandomBelow(random, target));
        const auto blockPoints = state.BlockAt(index);
        // Fixed room for nine points, so blocks and p-subsets must have at most nine points here.
        std::array<int, 9> outside{}, missing{};
        std::size_t outsideCount = 0, missingCount = 0;
        for (int point : blockPoints) {
            if (std::find(pSubset.begin(), pSubset.end(), point) == pSubset.end()) outside[outsideCount++] = point;
        }
        for (int point : pSubset) {
            if (std::find(blockPoints.begin(), blockPoints.end(), point) == blockPoints.end())
                missing[missingCount++] = point;
        }
        // A block already holding the whole subset, or lying inside it, offers no swap; the step
        // is spent without a change.
        if (outsideCount == 0 || missingCount == 0) continue;
        const int oldPoint = outside[static_cast<std::size_t>(RandomBelow(random, outsideCount))];
        const int newPoint = missing[static_cast<std::size_t>(RandomBelow(random, missingCount))];
        const int orbit = orbitOfBlock[index];
        if (orbit < 0) {
            const long delta = state.ReplacePoint(index, oldPoint, newPoint);
            // A positive delta is kept with probability exp(-delta/T); otherwise the swap is
            // reversed at once.
            if (delta > 0 && uniform(random) >= std::exp(-static_cast<double>(delta) / temperature)) {
                state.ReplacePoint(index, newPoint, oldPoint);
            }
            continue;
        }
        // The same change made to the base block, then carried to every image.
        const Permutation& toBase = inverses[static_cast<std::size_t>(elementOfBlock[index])];
        // The base block points that this member's element maps onto oldPoint and newPoint.
        const int baseOld = toBase[static_cast<std::size_t>(oldPoint)];
        const int baseNew = toBase[static_cast<std::size_t>(newPoint)];
        const auto& members = orbitBlocks[static_cast<std::size_t>(orbit)];
        changes.clear();
        long delta = 0;
        // Applying each member's own element to baseOld and baseNew gives that member's swap; for
        // the chosen block it gives back oldPoint and newPoint.
        for (std::size_t member : members) {
            const Permutation& element = group.elements[static_cast<std::size_t>(elementOfBlock[member])];
            const int leaving = element[static_cast<std::size_t>(baseOld)];
            const int coming = element[static_cast<std::size_t>(baseNew)];
            delta += state.ReplacePoint(member, leaving, coming);
            changes.emplace_back(leaving, coming);
        }
        // Orbit moves change the cost in steps of about the orbit length.
        if (delta > 0 &&
            uniform(random) >= std::exp(-static_cast<double>(delta) / (temperature * static_cast<double>(order)))) {
            // Each member gets back its own leaving point, last member first.
            for (std::size_t j = members.size(); j-- > 0;) {
                state.ReplacePoint(members[j], changes[j].second, changes[j].first);
            }
        }
    }
    // Reached only when nothing is uncovered, so the design covers every p-subset.
    return state.CurrentDesign();
}

}  // namespace tesseron::matrixgen
