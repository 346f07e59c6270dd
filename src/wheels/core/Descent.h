#pragma once
// The descent: from a verified cover, remove the least useful blocks and repair the holes by
// a local search at the smaller count; keep each smaller cover that passes the exact check.

#include "wheels/core/CoverageState.h"
#include "wheels/core/Design.h"
#include "wheels/core/GreedyCover.h"
#include "wheels/core/LocalSearch.h"
#include "wheels/core/SearchBounds.h"

#include <functional>
#include <optional>

namespace tesseron::wheels {

// One step of the descent: `design` with blocks removed down to `target` (least damage
// first, never one of the first `fixedBlocks`), then searched. The covering design of
// `target` blocks when found.
std::optional<Design> TryWithFewer(const DesignParameters& parameters, const Design& design, std::size_t target,
                                   Random& random, double temperature, const SearchBounds& bounds, LocalSearch method,
                                   std::size_t fixedBlocks = 0);
std::optional<Design> TryWithFewer(const DesignParameters& parameters, const Design& design, std::size_t target,
                                   Random& random, double temperature, Clock::time_point deadline,
                                   LocalSearch method = LocalSearch::kAnneal);

// The descent: one block fewer (or a larger step while it succeeds) at a time, each try
// given a slice of the time left; `best` holds the smallest verified design reached and its
// first `fixedBlocks` blocks stay as they are.
bool DescendFrom(const DesignParameters& parameters, Design& best, const SearchBounds& bounds, Random& random,
                 double temperature, LocalSearch method, const std::function<void(const Design&)>& onImprovement,
                 std::size_t fixedBlocks = 0);
bool DescendFrom(const DesignParameters& parameters, Design& best, Clock::time_point deadline, Random& random,
                 double temperature, LocalSearch method, const std::function<void(const Design&)>& onImprovement);

}  // namespace tesseron::wheels
