#include "OrbitSearch.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tesseron::matrixgen {

namespace {

int RandomBelow(Random& random, std::size_t bound) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
}

std::vector<Block> OrbitOf(const PermutationGroup& group, const Block& block) {
    std::set<Block> images;
    for (const Permutation& element : group.elements) images.insert(ImageOf(element, block));
    return {images.begin(), images.end()};
}

Block RandomBlock(const DesignParameters& parameters, Random& random) {
    std::vector<int> points(static_cast<std::size_t>(parameters.n));
    for (int i = 0; i < parameters.n; ++i) points[static_cast<std::size_t>(i)] = i;
    std::shuffle(points.begin(), points.end(), random);
    Block block(points.begin(), points.begin() + parameters.k);
    std::sort(block.begin(), block.end());
    return block;
}

}  // namespace

std::optional<Design> OrbitAnneal(const DesignParameters& parameters, const PermutationGroup& group,
                                  std::size_t target, Random& random, double temperature,
                                  Clock::time_point deadline) {
    const std::size_t order = group.elements.size();
    if (order < 2 || order * 2 > target) return std::nullopt;
    CoverageState state(parameters);
    // orbitOfBlock[i]: the orbit block i belongs to, or -1 for a free block.
    std::vector<int> orbitOfBlock;
    std::vector<std::vector<std::size_t>> orbitBlocks;
    const std::size_t orbitCount = target / order;
    while (orbitBlocks.size() < orbitCount) {
        const std::vector<Block> orbit = OrbitOf(group, RandomBlock(parameters, random));
        if (orbit.size() != order) continue;
        std::vector<std::size_t> indices;
        for (const Block& block : orbit) {
            indices.push_back(state.BlockCount());
            orbitOfBlock.push_back(static_cast<int>(orbitBlocks.size()));
            state.AddBlock(block);
        }
        orbitBlocks.push_back(std::move(indices));
    }
    while (state.BlockCount() < target) {
        orbitOfBlock.push_back(-1);
        state.AddBlock(RandomBlock(parameters, random));
    }

    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<int> points;
    std::uint64_t count = 0;
    std::vector<Block> previous;
    while (state.Uncovered() > 0) {
        if ((++count & 255U) == 0 && Clock::now() >= deadline) return std::nullopt;
        const auto pSubset = state.RandomUncovered(random, points);
        std::size_t index = 0;
        if (!state.PickNearBlock(pSubset, random, index)) index = static_cast<std::size_t>(RandomBelow(random, target));
        const auto blockPoints = state.BlockAt(index);
        std::vector<int> outside, missing;
        for (int point : blockPoints) {
            if (std::find(pSubset.begin(), pSubset.end(), point) == pSubset.end()) outside.push_back(point);
        }
        for (int point : pSubset) {
            if (std::find(blockPoints.begin(), blockPoints.end(), point) == blockPoints.end()) missing.push_back(point);
        }
        if (outside.empty() || missing.empty()) continue;
        const int oldPoint = outside[static_cast<std::size_t>(RandomBelow(random, outside.size()))];
        const int newPoint = missing[static_cast<std::size_t>(RandomBelow(random, missing.size()))];
        const int orbit = orbitOfBlock[index];
        if (orbit < 0) {
            const long delta = state.ReplacePoint(index, oldPoint, newPoint);
            if (delta > 0 && uniform(random) >= std::exp(-static_cast<double>(delta) / temperature)) {
                state.ReplacePoint(index, newPoint, oldPoint);
            }
            continue;
        }
        Block changed(blockPoints.begin(), blockPoints.end());
        *std::find(changed.begin(), changed.end(), oldPoint) = newPoint;
        std::sort(changed.begin(), changed.end());
        const std::vector<Block> images = OrbitOf(group, changed);
        const auto& members = orbitBlocks[static_cast<std::size_t>(orbit)];
        if (images.size() != members.size()) continue;
        previous.clear();
        long delta = 0;
        for (std::size_t j = 0; j < members.size(); ++j) {
            const auto current = state.BlockAt(members[j]);
            previous.emplace_back(current.begin(), current.end());
            delta += state.ReplaceBlock(members[j], images[j]);
        }
        // Orbit moves change the cost in steps of about the orbit length.
        if (delta > 0 &&
            uniform(random) >= std::exp(-static_cast<double>(delta) / (temperature * static_cast<double>(order)))) {
            for (std::size_t j = 0; j < members.size(); ++j) state.ReplaceBlock(members[j], previous[j]);
        }
    }
    return state.CurrentDesign();
}

}  // namespace tesseron::matrixgen
