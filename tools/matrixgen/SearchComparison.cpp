/*
 * CompareLocalSearches takes three fixed parameter sets. For each it builds one pruned greedy
 * cover from a fixed seed, then runs DescendFrom from a copy of that start once with annealing and
 * once with tabu search, giving each the same time. It writes one tab-separated row per run with
 * the start size, the final size and a note when the result fails the exact check.
 */
#include "SearchComparison.h"

#include "WheelSearch.h"

namespace tesseron::matrixgen {

void CompareLocalSearches(double secondsPerRun, std::ostream& out) {
    // One item of each of the weakest lists: 7-6, 5-4 (6-number tickets) and 6-5.
    const DesignParameters items[] = {{17, 7, 7, 6}, {20, 6, 5, 4}, {17, 6, 6, 5}};
    const std::pair<LocalSearch, const char*> methods[] = {{LocalSearch::kAnneal, "anneal"},
                                                           {LocalSearch::kTabu, "tabu"}};
    out << "item\tstart\tmethod\tseconds\tresult\n";
    for (const DesignParameters& parameters : items) {
        Random seeding(20261212);
        const Design start = PruneRedundant(parameters, GreedyCover(parameters, {}, seeding));
        // When p equals t the descent is annealed at temperature 0.1; otherwise it uses 0.4.
        const double temperature = parameters.p == parameters.t ? 0.1 : 0.4;
        for (const auto& [method, name] : methods) {
            // Each method gets a fresh generator with the same seed, so the two differ only in the
            // search itself.
            Random random(1);
            Design best = start;
            const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(secondsPerRun));
            // Improvements are not kept anywhere; only the final size is printed.
            DescendFrom(parameters, best, deadline, random, temperature, method, [](const Design&) {});
            out << parameters.Name() << '\t' << start.size() << '\t' << name << '\t' << secondsPerRun << '\t'
                << best.size() << (VerifyDesign(parameters, best) ? "" : " (fails the check)") << std::endl;
        }
    }
}

}  // namespace tesseron::matrixgen
