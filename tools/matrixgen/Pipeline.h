#pragma once
// The generation plan: every catalogue item first gets a verified design quickly (the best
// of the constructions, a design one point smaller plus a point or plus greedy tickets, a
// greedy cover), then the time left goes to the items furthest above their advertised
// ticket count. Everything found is verified exactly and kept at once, so a run can stop at
// any moment and the next one resumes from the kept designs.

#include "DesignStore.h"
#include "Schedule.h"
#include "WheelSearch.h"

#include "combos/core/WheelCatalogue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tesseron::matrixgen {

struct PipelineOptions {
    double budgetSeconds = 6000;  // generation time of this run
    std::uint64_t seed = 20261212;
    std::vector<std::string> lists;  // control names to work on; empty for all nine
    bool quickOnly = false;          // stop after every item has a design
    bool orbits = true;              // group-invariant search in the improvement rounds
    bool programs = false;           // an orbit-program session first for each item (needs cbc)
    double programSeconds = 300;     // per item in an orbit-program session
    // Every item above its advertised count gets this much search time in all (over every
    // run) before the time goes to the items furthest above.
    double minItemSeconds = 600;
    // Tabu search won every item of the fixed comparison table (see the README).
    LocalSearch localSearch = LocalSearch::kTabu;  // of the descent
};

class Pipeline {
public:
    Pipeline(DesignStore& store, ResultsTable& results, PipelineOptions options);
    void Run();
    // Orbit-program sessions only, on the selected items above their advertised count, the
    // largest relative gap first.
    void RunPrograms();

private:
    struct Session;
    Design Ensure(const DesignParameters& parameters, double seconds, int depth);
    // A part design for the split construction: the kept one, or a quick greedy one, kept.
    std::optional<Design> PartDesign(const DesignParameters& parameters);
    Design BuildSeed(const DesignParameters& parameters, std::string& method, int depth, bool fromScratch);
    bool Descend(const DesignParameters& parameters, Design& best, Clock::time_point deadline,
                 const std::function<void(const Design&)>& onImprovement);
    void WorkOn(const WheelItem& item, double seconds, bool useOrbits);
    // `round` picks which of the item's candidate groups this session tries, so that
    // repeated sessions move on through the list.
    void WorkOnPrograms(const WheelItem& item, double seconds, std::size_t round = 0);
    ResultRow& RowOf(const WheelItem& item);
    double Temperature(const DesignParameters& parameters) const;
    bool Selected(const WheelItem& item) const;
    double Elapsed() const;

    DesignStore& store_;
    ResultsTable& results_;
    PipelineOptions options_;
    Random random_;
    Clock::time_point start_;
    std::map<std::string, int> stalled_;
    std::map<std::string, int> sessions_;
    std::map<std::string, bool> programmed_;
    std::map<std::string, bool> splitTried_;
};

DesignParameters ParametersOf(const WheelItem& item);

}  // namespace tesseron::matrixgen
