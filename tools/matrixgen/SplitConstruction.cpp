/*
 * A design on n points is built from two smaller designs: one on the first n1 points and one on
 * the last n2. For each possible count i of drawn points in the first part, the cheapest pair of
 * part designs found is kept, and every block of one is joined with every block of the other. Part
 * designs come from the caller's PartDesigns, except trivial ones, and each is looked up once per
 * call. BestSplitConstruction tries each first-part size, keeps the smallest result and verifies
 * only that winner.
 */
#include "SplitConstruction.h"

#include "WheelSearch.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace tesseron::matrixgen {

namespace {

// The designs that need no search: nothing to guarantee (one block), an empty block, or a
// block of every point (it holds every drawn point).
std::optional<Design> TrivialPart(const DesignParameters& part) {
    // The single block is simply points 0 .. k - 1, which is empty when k is 0.
    if (part.k == 0 || part.t == 0 || part.k == part.n) {
        Block block(static_cast<std::size_t>(part.k));
        for (int i = 0; i < part.k; ++i) block[static_cast<std::size_t>(i)] = i;
        return Design{block};
    }
    return std::nullopt;
}

}  // namespace

std::string SplitResult::Describe() const {
    std::ostringstream text;
    if (!choices.empty()) text << "split " << choices.front().first.n << "+" << choices.front().second.n << ":";
    for (const SplitChoice& choice : choices) {
        text << " " << choice.inFirst << "|" << choice.first.p << "," << choice.second.p << " " << choice.first.Name()
             << " x " << choice.second.Name() << " = " << choice.blocks << ";";
    }
    return text.str();
}

std::optional<SplitResult> SplitConstruction(const DesignParameters& parameters, int firstPoints,
                                             const PartDesigns& parts, std::size_t maxBlocks) {
    const int n = parameters.n, k = parameters.k, p = parameters.p, t = parameters.t;
    const int n1 = firstPoints, n2 = n - firstPoints;
    if (n1 < 1 || n2 < 1) return std::nullopt;
    std::map<std::string, std::optional<Design>> cache;
    auto partDesign = [&](const DesignParameters& part) -> const std::optional<Design>& {
        const std::string name = part.Name();
        // Results are cached by parameter name, so each part is requested at most once per call
        // and trivial parts never reach `parts`.
        if (!cache.contains(name)) cache[name] = TrivialPart(part) ? TrivialPart(part) : parts(part);
        return cache[name];
    };
    SplitResult result;
    std::vector<std::pair<const Design*, const Design*>> joins;
    std::size_t total = 0;
    // i runs over every count of drawn points the first part can hold. Example: n 17 split 16 + 1
    // with p 6 gives i from 5 to 6.
    for (int i = std::max(0, p - n2); i <= std::min(p, n1); ++i) {
        std::optional<SplitChoice> best;
        const Design* bestFirst = nullptr;
        const Design* bestSecond = nullptr;
        for (int k1 = std::max(0, k - n2); k1 <= std::min(k, n1); ++k1) {
            const int k2 = k - k1;
            // The second part can guarantee at most min(p - i, k2) points, so t1 must make up the
            // rest of t. The first part cannot guarantee more than i, k1 or t.
            for (int t1 = std::max(0, t - std::min(p - i, k2)); t1 <= std::min({i, k1, t}); ++t1) {
                const DesignParameters first{n1, k1, i, t1}, second{n2, k2, p - i, t - t1};
                const auto& a = partDesign(first);
                if (!a) continue;
                const auto& b = partDesign(second);
                if (!b) continue;
                // The join has one block per pair, so its size is the product of the two design
                // sizes.
                const std::size_t size = a->size() * b->size();
                if (!best || size < best->blocks) {
                    best = SplitChoice{i, first, second, size};
                    bestFirst = &*a;
                    bestSecond = &*b;
                }
            }
        }
        // A split count with no pair at hand makes the whole construction fail.
        if (!best) return std::nullopt;
        result.choices.push_back(*best);
        joins.emplace_back(bestFirst, bestSecond);
        total += best->blocks;
        // The running total is checked before any joining, so oversize plans stop early.
        if (total > maxBlocks) return std::nullopt;
    }
    // The set removes identical joined blocks that arise from different splits.
    std::set<Block> blocks;
    for (const auto& [first, second] : joins) {
        for (const Block& a : *first) {
            for (const Block& b : *second) {
                Block joined = a;
                // The second part's points are shifted by n1 into the last n2 positions.
                for (int point : b) joined.push_back(point + n1);
                std::sort(joined.begin(), joined.end());
                blocks.insert(std::move(joined));
            }
        }
    }
    // The pruned design is not verified here; BestSplitConstruction does that.
    result.design = PruneRedundant(parameters, Design(blocks.begin(), blocks.end()));
    return result;
}

std::optional<Design> BestSplitConstruction(const DesignParameters& parameters, const PartDesigns& parts,
                                            std::size_t maxBlocks, Clock::time_point deadline, std::string* describe) {
    std::optional<SplitResult> best;
    // The first-part size runs from n - 1 down to the half, with the deadline checked before each
    // try. Example: n 17 tries 16 down to 9.
    for (int firstPoints = parameters.n - 1; firstPoints * 2 >= parameters.n && Clock::now() < deadline;
         --firstPoints) {
        auto built = SplitConstruction(parameters, firstPoints, parts, maxBlocks);
        // Only a strictly smaller design replaces the best, so on ties the larger first part is
        // kept.
        if (built && (!best || built->design.size() < best->design.size())) best = std::move(built);
    }
    // Only the winner is verified; if it fails, nothing is returned and no description is written.
    if (!best || !VerifyDesign(parameters, best->design)) return std::nullopt;
    if (describe) *describe = best->Describe();
    return std::move(best->design);
}

}  // namespace tesseron::matrixgen
