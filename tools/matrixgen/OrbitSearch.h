#pragma once
// Annealing restricted to designs that a permutation group maps onto themselves: the design
// is a union of whole orbits of blocks (plus a few free blocks to reach the exact count), and
// a move changes one orbit's base block, so every image changes with it. The search space
// shrinks by the group's order, which is what finds the smallest designs of the hardest lists.

#include "Groups.h"
#include "WheelSearch.h"

#include <optional>

namespace tesseron::matrixgen {

// A design of exactly `target` blocks made of full orbits of the group and free blocks, when
// annealing covers everything before the deadline. Base blocks and free blocks start as
// random blocks of `start` (a good design of the same parameters) or, if it is empty, at random.
std::optional<Design> OrbitAnneal(const DesignParameters& parameters, const PermutationGroup& group, std::size_t target,
                                  const Design& start, Random& random, double temperature, Clock::time_point deadline);

}  // namespace tesseron::matrixgen
