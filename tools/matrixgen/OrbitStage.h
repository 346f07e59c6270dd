#pragma once
// The orbit-program stage of the generator: for one item, groups of the library whose
// programs have a workable size, each solved by a randomized greedy over orbits and by CBC
// with and without the greedy start; every solution is expanded, pruned of redundant blocks
// in several random orders and verified exactly. The smallest verified design is the result.

#include "CbcSolver.h"
#include "GroupLibrary.h"
#include "OrbitProgram.h"

#include <functional>
#include <optional>
#include <string>

namespace tesseron::matrixgen {

struct OrbitStageOptions {
    double greedySeconds = 20;
    double cbcSeconds = 60;
    int pruneOrders = 8;
    std::size_t maxGroups = 6;   // groups tried per item, best-sized first
    std::size_t firstGroup = 0;  // where in the candidate list to start (wrapping round)
    ProgramLimits limits;
};

struct OrbitStageResult {
    Design design;
    std::string method;  // "orbit-ip:<group>:<how>", how = greedy, cbc or cbc+greedy
};

// One solution of a program made into a verified design: expanded, pruned, checked.
std::optional<Design> DesignFromChoice(const OrbitProgram& program, const std::vector<int>& chosen, int pruneOrders,
                                       Random& random);

// The groups worth a program for these parameters, the most promising first: orders about
// 20 and up to half the advertised count, programs of about 60 to 2500 variables; an order dividing the advertised
// count first, since such designs are often exact unions of full orbits.
std::vector<PermutationGroup> ChooseGroups(const DesignParameters& parameters, int advertised);

// The best design the stage finds before the deadline; `log` receives one line per step.
std::optional<OrbitStageResult> RunOrbitStage(const DesignParameters& parameters, int advertised,
                                              const OrbitStageOptions& options, Random& random,
                                              Clock::time_point deadline,
                                              const std::function<void(const std::string&)>& log);

// One group's program through greedy and CBC (with and without the greedy start).
std::optional<OrbitStageResult> SolveForGroup(const DesignParameters& parameters, const PermutationGroup& group,
                                              const OrbitStageOptions& options, Random& random,
                                              Clock::time_point deadline,
                                              const std::function<void(const std::string&)>& log);

}  // namespace tesseron::matrixgen
