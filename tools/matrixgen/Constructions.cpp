/*
 * Builds block designs by algebra. Orbits of PSL(2, q) on k-subsets are combined by an exact cover
 * to form Steiner systems, and designs are then derived from others by taking the blocks through a
 * point, deleting a point, adding a point or doubling a quadruple system. KnownConstruction picks
 * a route from the parameters. It keeps the Steiner systems it builds in a static map, so each q
 * is constructed once per process, even when the construction fails.
 */
#include "Constructions.h"

#include "Groups.h"
#include "WheelSearch.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace tesseron::matrixgen {

namespace {

// The orbits of the group on the size-subsets, each as ascending subsets.
std::vector<std::vector<std::vector<int>>> SubsetOrbits(const std::vector<Permutation>& group, int points, int size) {
    // `seen` is indexed by colex rank over all C(points, size) subsets. A subset already placed in
    // an orbit is never used to start another.
    std::vector<bool> seen(Binomial(points, size), false);
    std::vector<std::vector<std::vector<int>>> orbits;
    for (const std::vector<int>& subset : AllSubsets(points, size)) {
        if (seen[ColexRank(subset)]) continue;
        std::vector<std::vector<int>> orbit;
        // The orbit collects each distinct image once, across all group elements.
        for (const Permutation& element : group) {
            std::vector<int> image = ImageOf(element, subset);
            const std::uint64_t rank = ColexRank(image);
            if (seen[rank]) continue;
            seen[rank] = true;
            orbit.push_back(std::move(image));
        }
        orbits.push_back(std::move(orbit));
    }
    return orbits;
}

// Depth-first search for rows whose incidence vectors add up to exactly 1 in every column. It
// takes the first column still at 0 and tries each row, from firstRow on, that has a 1 there and
// pushes no column above 1, then recurses. On success `chosen` holds the row indices; on failure
// columnSums and `chosen` are left as they were.
bool ExactCover(const std::vector<std::vector<int>>& incidence, std::vector<int>& columnSums, std::vector<int>& chosen,
                std::size_t firstRow) {
    const auto open = std::find(columnSums.begin(), columnSums.end(), 0);
    // No column is left at 0, so the cover is exact. With no columns at all, this succeeds at once
    // with nothing chosen.
    if (open == columnSums.end()) return true;
    const std::size_t column = static_cast<std::size_t>(open - columnSums.begin());
    for (std::size_t row = firstRow; row < incidence.size(); ++row) {
        if (incidence[row][column] != 1) continue;
        bool fits = true;
        // A row fits only if no column would exceed 1: a column already at 1 plus an incidence of
        // 1 gives 2 and rejects the row.
        for (std::size_t j = 0; j < columnSums.size() && fits; ++j) fits = columnSums[j] + incidence[row][j] <= 1;
        if (!fits) continue;
        for (std::size_t j = 0; j < columnSums.size(); ++j) columnSums[j] += incidence[row][j];
        chosen.push_back(static_cast<int>(row));
        if (ExactCover(incidence, columnSums, chosen, 0)) return true;
        // Backtracking undoes the row's contribution before the next candidate is tried.
        chosen.pop_back();
        for (std::size_t j = 0; j < columnSums.size(); ++j) columnSums[j] -= incidence[row][j];
    }
    return false;
}

}  // namespace

std::optional<Design> SteinerFromProjectiveLine(int q, int k, int t) {
    // Points are 0..q, which is q + 1 points in total.
    const int points = q + 1;
    const auto group = ProjectiveGroup(q).elements;
    const auto blockOrbits = SubsetOrbits(group, points, k);
    const auto subsetOrbits = SubsetOrbits(group, points, t);
    // incidence[i][j]: how many blocks of orbit i hold the representative of t-subset orbit j;
    // by invariance every member of orbit j is held as often.
    std::vector<std::vector<int>> incidence;
    for (const auto& orbit : blockOrbits) {
        std::vector<int> row;
        for (const auto& subsetOrbit : subsetOrbits) {
            const std::vector<int>& representative = subsetOrbit.front();
            int count = 0;
            for (const std::vector<int>& block : orbit) {
                // std::includes needs both ranges ascending. Each block of the orbit that contains
                // the representative adds one.
                count += std::includes(block.begin(), block.end(), representative.begin(), representative.end());
            }
            row.push_back(count);
        }
        incidence.push_back(std::move(row));
    }
    std::vector<int> columnSums(subsetOrbits.size(), 0), chosen;
    // Fails when no set of block orbits meets every t-subset orbit exactly once.
    if (!ExactCover(incidence, columnSums, chosen, 0)) return std::nullopt;
    Design design;
    for (int row : chosen) {
        // The design is the union of all blocks in the chosen orbits.
        for (const auto& block : blockOrbits[static_cast<std::size_t>(row)]) design.push_back(block);
    }
    Normalize(design);
    return design;
}

Design DerivedDesign(const Design& design, int point) {
    Design derived;
    for (const Block& block : design) {
        // Only blocks through `point` are kept. binary_search relies on the blocks being
        // ascending.
        if (!std::binary_search(block.begin(), block.end(), point)) continue;
        Block reduced;
        for (int other : block) {
            // Points above the removed one shift down by one, so removing 2 from {0, 2, 5, 7}
            // gives {0, 4, 6}.
            if (other != point) reduced.push_back(other < point ? other : other - 1);
        }
        derived.push_back(std::move(reduced));
    }
    Normalize(derived);
    return derived;
}

Design DeleteLastPoint(const Design& design, int n) {
    std::set<Block> blocks;
    for (Block block : design) {
        // Point n is the last point; blocks must be ascending, so it can only appear at the back.
        if (block.back() == n) {
            block.pop_back();
            int missing = 0;
            while (std::binary_search(block.begin(), block.end(), missing)) ++missing;
            block.push_back(missing);
            std::sort(block.begin(), block.end());
        }
        // The set drops blocks that the replacement makes duplicates, and its ordering gives the
        // sorted result.
        blocks.insert(block);
    }
    return {blocks.begin(), blocks.end()};
}

Design AddPoint(const Design& base, const Design& smaller, int newPoint) {
    Design design = base;
    for (Block block : smaller) {
        // The new point is appended at the end, and Normalize below puts the design in order.
        block.push_back(newPoint);
        design.push_back(std::move(block));
    }
    Normalize(design);
    return design;
}

Design DoubleQuadrupleSystem(const Design& quadrupleSystem, int v) {
    Design design;
    for (const Block& block : quadrupleSystem) {
        design.push_back(block);
        Block lifted;
        // The copy sits on points v..2v-1, so the two halves share no point.
        for (int point : block) lifted.push_back(point + v);
        design.push_back(std::move(lifted));
    }
    // Round robin: factor f pairs v-1 with f and f+j with f-j modulo v-1.
    const int m = v - 1;
    // There are m = v - 1 factors, and each has v/2 disjoint pairs covering 0..v-1. For v = 4,
    // factor 0 is (0, 3) and (1, 2).
    for (int factor = 0; factor < m; ++factor) {
        std::vector<std::pair<int, int>> pairs{{factor, m}};
        for (int j = 1; j <= (v - 2) / 2; ++j) pairs.emplace_back((factor + j) % m, (factor - j + m) % m);
        for (const auto& [a, b] : pairs) {
            // Each pair of a factor is crossed with each pair of the same factor on the second
            // half, giving (v/2)^2 blocks per factor.
            for (const auto& [c, d] : pairs) {
                Block block{a, b, c + v, d + v};
                std::sort(block.begin(), block.end());
                design.push_back(std::move(block));
            }
        }
    }
    Normalize(design);
    return design;
}

std::optional<Design> KnownConstruction(const DesignParameters& parameters) {
    static std::map<int, Design> steiner;
    auto projective = [&](int q) -> const Design& {
        // A failed construction is stored as an empty design, so it is not attempted again.
        if (!steiner.contains(q)) steiner[q] = SteinerFromProjectiveLine(q, 6, 5).value_or(Design{});
        return steiner[q];
    };
    const int n = parameters.n, k = parameters.k, t = parameters.t;
    // Only parameter sets with p equal to t are handled.
    if (parameters.p != t) return std::nullopt;
    for (int q : {11, 23}) {
        const int depth = q + 1 - n;
        // depth = q + 1 - n counts the points to peel off. For n = 10 and q = 11 the depth is 2,
        // which fits only k = 4 and t = 3.
        if (depth < 0 || depth > 3 || k != 6 - depth || t != 5 - depth) continue;
        Design design = projective(q);
        if (design.empty()) return std::nullopt;
        // Each step derives at point 0 of the current design.
        for (int step = 0; step < depth; ++step) design = DerivedDesign(design, 0);
        return design;
    }
    if (k == 4 && t == 3) {
        std::function<std::optional<Design>(int)> quadruple = [&](int v) -> std::optional<Design> {
            if (v == 4) return Design{{0, 1, 2, 3}};
            if (v == 10) return KnownConstruction({10, 4, 3, 3});  // derived from S(5, 6, 12)
            // Apart from 4 and 10, only even v of at least 8 halve recursively: 16 goes to 8 and
            // then 4, and 20 goes to 10.
            if (v % 2 != 0 || v < 8) return std::nullopt;
            auto half = quadruple(v / 2);
            if (!half) return std::nullopt;
            return DoubleQuadrupleSystem(*half, v / 2);
        };
        if (n == 10 || n == 22) return std::nullopt;  // reached above through the derived designs
        return quadruple(n);
    }
    return std::nullopt;
}

}  // namespace tesseron::matrixgen
