#pragma once
// A design from designs of two parts of the points. The n points are split into the first
// n1 and the last n2; a drawn p-subset falls i into the first part and p - i into the second.
// For every such split some pair of part designs is chosen, L(n1, k1, i, t1) and
// L(n2, k - k1, p - i, t - t1), and every block of the one joined with every block of the
// other: the drawn set meets some block of the first in t1 points and some block of the
// second in t - t1, so their union in t. The union over all splits is an L(n, k, p, t).
// With n2 = 1 this is adding a point; it is the way record coverings are built from smaller
// ones, and its result is a start for the descent.

#include "WheelSearch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesseron::matrixgen {

// A verified design of the part's parameters (never asked for trivial ones: t = 0, k = 0 or
// k = n); nullopt when none is at hand.
using PartDesigns = std::function<std::optional<Design>(const DesignParameters&)>;

struct SplitChoice {
    int inFirst = 0;  // i: drawn points in the first part
    DesignParameters first{}, second{};
    std::size_t blocks = 0;  // |first| * |second|
};

struct SplitResult {
    Design design;  // pruned of redundant blocks, not yet verified
    std::vector<SplitChoice> choices;
    std::string Describe() const;  // e.g. "split 16+16: 5|0 L-16-6-5-4 x 1, ..."
};

// The cheapest pair of part designs for every split of a drawn set, joined; nullopt when
// some split has no pair at hand or the joined designs would exceed `maxBlocks` before
// pruning.
std::optional<SplitResult> SplitConstruction(const DesignParameters& parameters, int firstPoints,
                                             const PartDesigns& parts, std::size_t maxBlocks = SIZE_MAX);

// The smallest of SplitConstruction over the first-part sizes n - 1 down to n / 2 (as many
// as the deadline allows), verified exactly; `describe` receives the chosen plan.
std::optional<Design> BestSplitConstruction(const DesignParameters& parameters, const PartDesigns& parts,
                                            std::size_t maxBlocks, Clock::time_point deadline,
                                            std::string* describe = nullptr);

}  // namespace tesseron::matrixgen
