#pragma once
// The integer program of designs that a group maps onto themselves: one 0/1 variable per
// orbit of k-subsets (cost: the orbit's size) and one covering row per orbit of p-subsets
// (the chosen orbits must hold a block meeting its representative in at least t points).
// Rows of one orbit are alike, so the program is smaller than the plain one by about the
// group's order; its optimum is the smallest design the group admits.

#include "Groups.h"
#include "WheelSearch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tesseron::matrixgen {

struct OrbitProgram {
    DesignParameters parameters;
    PermutationGroup group;
    std::vector<std::uint64_t> orbitBase;  // a k-subset of each variable's orbit, as a bit mask
    std::vector<int> orbitSize;            // the variable's cost
    std::vector<std::vector<int>> rows;    // per p-subset orbit: the variables covering it, ascending
    std::size_t NonZeros() const;
};

struct ProgramLimits {
    std::size_t maxVariables = 3000;
    // The greedy over orbits takes millions of non-zeros in its stride (the 6-4 and 7-5
    // lists have rows of over a thousand orbits each); CBC gets only the smaller programs.
    std::size_t maxNonZeros = 8000000;
    std::size_t maxCbcNonZeros = 1500000;
};

// The program of the group, or nullopt when it exceeds the limits.
std::optional<OrbitProgram> BuildOrbitProgram(const DesignParameters& parameters, const PermutationGroup& group,
                                              const ProgramLimits& limits);

// The blocks of the chosen orbits.
Design ExpandOrbits(const OrbitProgram& program, const std::vector<int>& chosen);

// The cost of a choice of variables (the blocks it expands to).
long ChoiceCost(const OrbitProgram& program, const std::vector<int>& chosen);

// Randomized greedy covers of the rows (best gain per block, ties and near-ties broken at
// random), each pruned of variables it does not need; the cheapest found before the deadline.
std::vector<int> GreedyOrbitCover(const OrbitProgram& program, Random& random, Clock::time_point deadline);

// Drops blocks whose removal uncovers nothing, trying them in several random orders; the
// smallest result. Orbit solutions carry many such blocks once expanded.
Design PruneInRandomOrders(const DesignParameters& parameters, const Design& design, int orders, Random& random);

}  // namespace tesseron::matrixgen
