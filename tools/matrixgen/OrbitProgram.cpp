/*
 * Reduces a covering search to orbits of a group. Each k-subset of at most 32 points is a bitmask,
 * and the k-subsets are grouped into orbits that become the variables. Each orbit of p-subsets
 * becomes one row, listing the block orbits that meet it in at least t points. Flat tables are
 * indexed by colex ranks computed with Binomial. GreedyOrbitCover chooses variables until each row
 * has one. ExpandOrbits turns that choice into blocks, and PruneInRandomOrders then drops blocks
 * in shuffled orders.
 */
#include "OrbitProgram.h"

#include "WheelSearch.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <set>

namespace tesseron::matrixgen {

namespace {

// The colex rank is the sum of C(point, j) for the j-th smallest point, with j counted from 1. For
// example, {0,2,3} gives C(0,1) + C(2,2) + C(3,3) = 2, which places it after {0,1,2} and {0,1,3}.
std::uint64_t RankOfMask(std::uint64_t mask) {
    std::uint64_t rank = 0;
    int j = 1;
    while (mask) {
        const int point = std::countr_zero(mask);
        rank += Binomial(point, j++);
        mask &= mask - 1;
    }
    return rank;
}

std::uint64_t ImageMask(const Permutation& element, std::uint64_t mask) {
    std::uint64_t image = 0;
    while (mask) {
        image |= std::uint64_t{1} << element[static_cast<std::size_t>(std::countr_zero(mask))];
        mask &= mask - 1;
    }
    return image;
}

std::uint64_t MaskOf(const std::vector<int>& points) {
    std::uint64_t mask = 0;
    for (int point : points) mask |= std::uint64_t{1} << point;
    return mask;
}

Block BlockOf(std::uint64_t mask) {
    Block block;
    while (mask) {
        block.push_back(std::countr_zero(mask));
        mask &= mask - 1;
    }
    return block;
}

// Calls visit(mask) for every subset of `size` points of `points`.
template <typename Visit>
void ForEachSubset(const std::vector<int>& points, int size, std::uint64_t prefix, std::size_t from, Visit& visit) {
    if (size == 0) {
        visit(prefix);
        return;
    }
    for (std::size_t i = from; i + static_cast<std::size_t>(size) <= points.size(); ++i) {
        ForEachSubset(points, size - 1, prefix | (std::uint64_t{1} << points[i]), i + 1, visit);
    }
}

}  // namespace

std::size_t OrbitProgram::NonZeros() const {
    std::size_t total = 0;
    for (const auto& row : rows) total += row.size();
    return total;
}

std::optional<OrbitProgram> BuildOrbitProgram(const DesignParameters& parameters, const PermutationGroup& group,
                                              const ProgramLimits& limits) {
    const int n = parameters.n, k = parameters.k, p = parameters.p, t = parameters.t;
    // The limit of 32 points keeps every shift within the 64-bit mask.
    if (n > 32 || p > n || k > n) return std::nullopt;
    const std::uint64_t blockCount = Binomial(n, k);
    const std::size_t order = group.elements.size();
    // There are at least blockCount/order orbits, so this rejects hopeless groups before any table
    // is built. The exact limit on variables is enforced in the loop below.
    if (blockCount / order > limits.maxVariables * 2) return std::nullopt;
    OrbitProgram program{parameters, group, {}, {}, {}};
    constexpr std::uint32_t kUnseen = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> orbitOfBlock(blockCount, kUnseen);
    // Blocks are scanned in rank order, and the first unseen block of each orbit becomes its base.
    // The size counts distinct images; for example, Z7 acting on {0,1,2} with k = 3 gives size 7.
    for (std::uint64_t rank = 0; rank < blockCount; ++rank) {
        if (orbitOfBlock[rank] != kUnseen) continue;
        if (program.orbitBase.size() >= limits.maxVariables) return std::nullopt;
        const auto id = static_cast<std::uint32_t>(program.orbitBase.size());
        const std::uint64_t base = MaskOf(ColexUnrank(rank, k));
        int size = 0;
        for (const Permutation& element : group.elements) {
            const std::uint64_t image = RankOfMask(ImageMask(element, base));
            if (orbitOfBlock[image] == kUnseen) {
                orbitOfBlock[image] = id;
                ++size;
            }
        }
        program.orbitBase.push_back(base);
        program.orbitSize.push_back(size);
    }
    // Only one representative of each orbit of p-subsets gets a row, because a block orbit that
    // covers the representative also covers every image of it.
    const std::uint64_t subsetCount = Binomial(n, p);
    std::vector<bool> seen(subsetCount, false);
    std::size_t nonZeros = 0;
    std::vector<int> row;
    for (std::uint64_t rank = 0; rank < subsetCount; ++rank) {
        if (seen[rank]) continue;
        const std::vector<int> inside = ColexUnrank(rank, p);
        const std::uint64_t base = MaskOf(inside);
        for (const Permutation& element : group.elements) seen[RankOfMask(ImageMask(element, base))] = true;
        std::vector<int> outside;
        for (int x = 0; x < n; ++x) {
            if (!(base >> x & 1U)) outside.push_back(x);
        }
        row.clear();
        // Each count of common points from t to min(p, k) combines `common` points from inside
        // with k - common points from outside. For example, n = 7, k = p = 3, t = 2 gives 3·4
        // blocks with two common points plus 1 with three, 13 in all.
        for (int common = t; common <= std::min(p, k); ++common) {
            if (k - common > static_cast<int>(outside.size())) continue;
            auto withOutside = [&](std::uint64_t insidePart) {
                auto complete = [&](std::uint64_t mask) {
                    row.push_back(static_cast<int>(orbitOfBlock[RankOfMask(mask)]));
                };
                ForEachSubset(outside, k - common, insidePart, 0, complete);
            };
            ForEachSubset(inside, common, 0, 0, withOutside);
        }
        // Many of these blocks fall into the same orbit, so the row keeps each orbit id once,
        // sorted.
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        nonZeros += row.size();
        // The build is abandoned as soon as the running total exceeds the limit, without finishing
        // the remaining rows.
        if (nonZeros > limits.maxNonZeros) return std::nullopt;
        program.rows.push_back(row);
    }
    return program;
}

Design ExpandOrbits(const OrbitProgram& program, const std::vector<int>& chosen) {
    // The set orders the blocks and merges any block that two chosen variables would both produce.
    std::set<std::uint64_t> blocks;
    for (int variable : chosen) {
        const std::uint64_t base = program.orbitBase[static_cast<std::size_t>(variable)];
        for (const Permutation& element : program.group.elements) blocks.insert(ImageMask(element, base));
    }
    Design design;
    for (std::uint64_t mask : blocks) design.push_back(BlockOf(mask));
    Normalize(design);
    return design;
}

long ChoiceCost(const OrbitProgram& program, const std::vector<int>& chosen) {
    // The sum of the chosen orbits' sizes, which is the block count of the expansion when the
    // chosen variables are distinct.
    long cost = 0;
    for (int variable : chosen) cost += program.orbitSize[static_cast<std::size_t>(variable)];
    return cost;
}

std::vector<int> GreedyOrbitCover(const OrbitProgram& program, Random& random, Clock::time_point deadline) {
    const std::size_t variables = program.orbitBase.size();
    // Transposes the rows, so that each variable lists the rows it appears in.
    std::vector<std::vector<int>> rowsOf(variables);
    for (std::size_t r = 0; r < program.rows.size(); ++r) {
        for (int v : program.rows[r]) rowsOf[static_cast<std::size_t>(v)].push_back(static_cast<int>(r));
    }
    std::vector<int> best;
    long bestCost = std::numeric_limits<long>::max();
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    // The first attempt always runs, even after the deadline. Further attempts repeat until the
    // deadline, and the cheapest result is kept.
    for (int attempt = 0; attempt == 0 || Clock::now() < deadline; ++attempt) {
        // The first attempt is the plain greedy; later ones accept near-best choices at random.
        const double slack = attempt == 0 ? 0.0 : 0.25 * noise(random);
        std::vector<int> gain(variables);
        // The gain of a variable is the number of still uncovered rows it appears in. Gain divided
        // by orbit size is the number of new rows per block.
        for (std::size_t v = 0; v < variables; ++v) gain[v] = static_cast<int>(rowsOf[v].size());
        std::vector<int> coverCount(program.rows.size(), 0);
        std::size_t uncovered = program.rows.size();
        std::vector<int> chosen;
        std::vector<bool> taken(variables, false);
        std::vector<std::size_t> candidates;
        while (uncovered > 0) {
            double top = 0;
            for (std::size_t v = 0; v < variables; ++v) {
                if (!taken[v]) top = std::max(top, static_cast<double>(gain[v]) / program.orbitSize[v]);
            }
            candidates.clear();
            for (std::size_t v = 0; v < variables; ++v) {
                if (!taken[v] && gain[v] > 0 &&
                    static_cast<double>(gain[v]) / program.orbitSize[v] >= top * (1 - slack)) {
                    candidates.push_back(v);
                }
            }
            const std::size_t pick =
                candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random)];
            taken[pick] = true;
            chosen.push_back(static_cast<int>(pick));
            for (int r : rowsOf[pick]) {
                // Only the first cover of a row lowers the gain of every variable in that row,
                // including the pick itself.
                if (coverCount[static_cast<std::size_t>(r)]++ == 0) {
                    --uncovered;
                    for (int v : program.rows[static_cast<std::size_t>(r)]) --gain[static_cast<std::size_t>(v)];
                }
            }
        }
        // Costliest first: drop variables every row of which is covered twice.
        std::sort(chosen.begin(), chosen.end(), [&](int a, int b) {
            return program.orbitSize[static_cast<std::size_t>(a)] > program.orbitSize[static_cast<std::size_t>(b)];
        });
        std::vector<int> kept;
        for (int v : chosen) {
            const auto& rows = rowsOf[static_cast<std::size_t>(v)];
            if (std::all_of(rows.begin(), rows.end(),
                            [&](int r) { return coverCount[static_cast<std::size_t>(r)] > 1; })) {
                // Lowering the counts keeps the later checks honest, so two variables that share
                // the only spare covers cannot both be dropped.
                for (int r : rows) --coverCount[static_cast<std::size_t>(r)];
            } else {
                kept.push_back(v);
            }
        }
        const long cost = ChoiceCost(program, kept);
        // A strict comparison keeps the earlier result on a tie.
        if (cost < bestCost) {
            bestCost = cost;
            best = std::move(kept);
        }
    }
    std::sort(best.begin(), best.end());
    return best;
}

// Each attempt rebuilds the coverage from a shuffled copy and removes every block the coverage
// state reports as causing zero damage. The result with the fewest blocks wins. With orders 0 the
// design is returned unchanged.
Design PruneInRandomOrders(const DesignParameters& parameters, const Design& design, int orders, Random& random) {
    Design best = design;
    for (int attempt = 0; attempt < orders; ++attempt) {
        Design shuffled = design;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        CoverageState trial(parameters);
        for (const Block& block : shuffled) trial.AddBlock(block);
        // A removal moves the last block into the hole; the order stays random all the same.
        for (std::size_t index = 0; index < trial.BlockCount();) {
            if (trial.RemovalDamage(index) == 0) {
                trial.RemoveBlock(index);
            } else {
                ++index;
            }
        }
        if (trial.BlockCount() < best.size()) best = trial.CurrentDesign();
    }
    return best;
}

}  // namespace tesseron::matrixgen
