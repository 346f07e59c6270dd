/*
 * Runs the orbit-program stage for one item. ChooseGroups filters and ranks the library's groups,
 * RunOrbitStage rotates that list and hands each group to SolveForGroup until enough groups have
 * produced designs or time is short. SolveForGroup builds the group's program and solves it by a
 * time-bounded greedy, then by CBC with and then without the greedy as a start. Each solution
 * passes through DesignFromChoice: it is expanded to blocks, pruned in random orders, normalized
 * and checked exactly. Only verified designs count, and the smallest one is kept at each level.
 */
#include "OrbitStage.h"

#include "WheelSearch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tesseron::matrixgen {

namespace {

Clock::time_point After(double seconds) {
    // Converts fractional seconds to the clock's own duration, truncating toward zero.
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double SecondsUntil(Clock::time_point deadline) {
    // Negative once the deadline has passed, so callers' comparisons and divisions treat that as
    // no time left.
    return std::chrono::duration<double>(deadline - Clock::now()).count();
}

}  // namespace

std::optional<Design> DesignFromChoice(const OrbitProgram& program, const std::vector<int>& chosen, int pruneOrders,
                                       Random& random) {
    // Expansion can leave redundant blocks, so pruning comes before the exact check; a choice that
    // does not cover gives nullopt instead of a design.
    Design design = PruneInRandomOrders(program.parameters, ExpandOrbits(program, chosen), pruneOrders, random);
    Normalize(design);
    if (!VerifyDesign(program.parameters, design)) return std::nullopt;
    return design;
}

std::vector<PermutationGroup> ChooseGroups(const DesignParameters& parameters, int advertised) {
    // Orbits longer than about half the design leave the program too coarse to fit it.
    // Large items take large groups (PSL(2, q), semilinear and product groups) as long as
    // the orbits stay below half the design.
    const std::size_t maxOrder =
        advertised > 0 ? std::max<std::size_t>(static_cast<std::size_t>(advertised) / 2, 40) : 400;
    std::vector<PermutationGroup> groups = GroupLibrary(parameters.n, 20, maxOrder);
    const double blocks = static_cast<double>(Binomial(parameters.n, parameters.k));
    auto score = [&](const PermutationGroup& group) {
        const double order = static_cast<double>(group.elements.size());
        const double variables = blocks / order;
        // Distance from about 500 variables on a log scale: 50000 blocks under an order-50 group
        // give 1000 variables, distance ln 2, about 0.69.
        double distance = std::abs(std::log(variables / 500.0));
        // A bonus when the order divides the advertised count: advertised 120 with order 24 lowers
        // the distance by 1.
        if (advertised > 0 && advertised % static_cast<int>(order) == 0) distance -= 1.0;
        // Affine groups gave the best designs of most lists; products are the last resort.
        if (group.name.starts_with("aff(") && group.name.find('*') == std::string::npos) distance -= 0.7;
        if (group.name.find('*') != std::string::npos) distance += 0.5;
        return distance;
    };
    std::erase_if(groups, [&](const PermutationGroup& group) {
        const double variables = blocks / static_cast<double>(group.elements.size());
        // Groups leaving under 60 or over 2500 variables are dropped before ranking, whatever
        // their score.
        return variables < 60 || variables > 2500;
    });
    // Stable, so groups of equal score keep the library's order.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const PermutationGroup& a, const PermutationGroup& b) { return score(a) < score(b); });
    return groups;
}

std::optional<OrbitStageResult> SolveForGroup(const DesignParameters& parameters, const PermutationGroup& group,
                                              const OrbitStageOptions& options, Random& random,
                                              Clock::time_point deadline,
                                              const std::function<void(const std::string&)>& log) {
    // An oversized program is logged and yields nullopt, so RunOrbitStage does not count the group
    // as tried.
    auto program = BuildOrbitProgram(parameters, group, options.limits);
    if (!program) {
        log(group.name + ": program too large");
        return std::nullopt;
    }
    {
        std::ostringstream line;
        line << group.name << " (order " << group.elements.size() << "): " << program->orbitBase.size()
             << " variables, " << program->rows.size() << " rows, " << program->NonZeros() << " non-zeros";
        log(line.str());
    }
    std::optional<OrbitStageResult> best;
    // Each solution is logged with its expanded and pruned sizes; only a strictly smaller verified
    // design replaces the best, so on ties the earlier method stays.
    auto consider = [&](const std::vector<int>& chosen, const std::string& how) {
        auto design = DesignFromChoice(*program, chosen, options.pruneOrders, random);
        std::ostringstream line;
        line << "  " << how << ": " << ChoiceCost(*program, chosen) << " blocks, "
             << (design ? std::to_string(design->size()) + " after pruning" : std::string("failed the check"));
        log(line.str());
        if (design && (!best || design->size() < best->design.size())) {
            best = OrbitStageResult{std::move(*design), "orbit-ip:" + group.name + ":" + how};
        }
    };
    // At most a fifth of the time left: with 50 s left and the default 20 s, the greedy gets 10 s.
    const double greedySeconds = std::min(options.greedySeconds, std::max(0.0, SecondsUntil(deadline) / 5));
    const std::vector<int> greedy = GreedyOrbitCover(*program, random, After(greedySeconds));
    consider(greedy, "greedy");
    // The greedy result stands alone when the program is too large for CBC.
    if (program->NonZeros() > options.limits.maxCbcNonZeros) {
        log("  too many non-zeros for cbc; greedy only");
        return best;
    }
    // With the greedy start first: in short runs CBC alone often ends far above the greedy.
    for (bool withStart : {true, false}) {
        // The run with the greedy start gets at most half the time left and the second run all of
        // it; under one second, neither runs.
        const double seconds = std::min(options.cbcSeconds, SecondsUntil(deadline) / (withStart ? 2 : 1));
        if (seconds < 1) break;
        auto solved = SolveWithCbc(*program, seconds, withStart ? greedy : std::vector<int>{});
        // A failed CBC run is logged by its error text, and the other run is still tried.
        if (!solved) {
            log("  " + solved.error());
            continue;
        }
        consider(solved->chosen, std::string(withStart ? "cbc+greedy" : "cbc") + (solved->optimal ? "(optimal)" : ""));
        // An optimum is the optimum whatever the start.
        if (solved->optimal) break;
    }
    return best;
}

std::optional<OrbitStageResult> RunOrbitStage(const DesignParameters& parameters, int advertised,
                                              const OrbitStageOptions& options, Random& random,
                                              Clock::time_point deadline,
                                              const std::function<void(const std::string&)>& log) {
    std::optional<OrbitStageResult> best;
    std::size_t tried = 0;
    std::vector<PermutationGroup> groups = ChooseGroups(parameters, advertised);
    if (!groups.empty()) {
        // Wraps the start index: 10 groups with firstGroup 12 start at the third group.
        std::rotate(groups.begin(), groups.begin() + static_cast<long>(options.firstGroup % groups.size()),
                    groups.end());
    }
    for (const PermutationGroup& group : groups) {
        // Stops at maxGroups groups that produced a design, or with under 5 s left.
        if (tried >= options.maxGroups || SecondsUntil(deadline) < 5) break;
        auto found = SolveForGroup(parameters, group, options, random, deadline, log);
        if (!found) continue;
        // Groups whose program was too large, or whose every solution failed the check, do not
        // count toward maxGroups.
        ++tried;
        if (!best || found->design.size() < best->design.size()) best = std::move(found);
    }
    return best;
}

}  // namespace tesseron::matrixgen
