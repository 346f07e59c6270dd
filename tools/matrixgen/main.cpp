// matrixgen: searches the wheeling matrices of the nine lists and writes the WheelTable
// files the program ships.
//
//   matrixgen run   [--root DIR] [--budget SECONDS] [--seed N] [--lists Combo1,Combo3] [--quick] [--no-orbits]
//   matrixgen programs [--root DIR] [--budget SECONDS] [--item-seconds S] [--lists A,B]
//                                    orbit-program sessions on the items above their count
//   matrixgen orbit-ip N,K,P,T GROUP [--root DIR] [--seconds S]
//                                    one group's program, e.g. 16,6,5,5 "aff(GF16,d5)"
//   matrixgen groups N,K,P,T [--advertised A]
//                                    the candidate groups of an item and the size of each program
//   matrixgen split N,K,P,T [--root DIR] [--seconds S]
//                                    the best design joined from designs of two parts, kept if smaller
//   matrixgen compare-search [--seconds S]
//                                    the descent's local searches on a fixed table of items
//   matrixgen report [--root DIR] [--above]
//                                    the table of items: advertised, ours, gap, seconds, method
//   matrixgen write [--root DIR]     scramble every kept design into resources/inc/<file>.dat
//   matrixgen check [--root DIR]     re-verify every kept design and print the table
//
// DIR is the repository root (default: the current folder). Designs are kept in
// tools/matrixgen/designs/, the results table in tools/matrixgen/results.tsv.

#include "DesignStore.h"
#include "OrbitStage.h"
#include "Pipeline.h"
#include "Report.h"
#include "SearchComparison.h"
#include "SplitConstruction.h"

#include "combos/core/WheelTable.h"

#include <cstdio>
#include <iostream>
#include <sstream>

using namespace tesseron;
using namespace tesseron::matrixgen;

namespace {

// Each item's kept design is loaded and written as one WheelTable file named after the item. An
// item with no design is reported and skipped, and the command still writes the rest but exits 1.
// A failed write stops at once with exit 1, leaving files already written in place and later items
// unwritten.
int Write(const std::filesystem::path& root) {
    DesignStore store(root / "tools/matrixgen/designs");
    const std::filesystem::path output = root / "resources/inc";
    // The directory is made before the first write so that a fresh checkout without resources/inc
    // does not fail; an existing directory is left as it is.
    std::filesystem::create_directories(output);
    int missing = 0;
    for (const WheelItem& item : AllWheelItems()) {
        const auto design = store.Load(ParametersOf(item));
        if (!design) {
            std::cerr << "no verified design for " << item.FileName() << '\n';
            ++missing;
            continue;
        }
        std::vector<std::vector<int>> tickets;
        for (const Block& block : *design) {
            std::vector<int> positions;
            // Designs hold zero-based points, but the table takes one-based positions, so a block
            // {0, 4, 7} is written as {1, 5, 8}.
            for (int point : block) positions.push_back(point + 1);
            tickets.push_back(std::move(positions));
        }
        if (auto written = WriteWheelTable(output / item.FileName(), tickets); !written) {
            std::cerr << written.error().message << '\n';
            return 1;
        }
    }
    // The count subtracts the skipped items, e.g. 40 items with 2 missing prints "wrote 38 files";
    // the missing ones were already named on stderr above.
    std::cout << "wrote " << AllWheelItems().size() - static_cast<std::size_t>(missing) << " files to " << output
              << '\n';
    return missing == 0 ? 0 : 1;
}

// One tab-separated row per item: list control name, wheel size, file name, advertised count, and
// the kept design's size or "-" when there is none. The exit status is 0 even when designs are
// missing.
int Check(const std::filesystem::path& root) {
    DesignStore store(root / "tools/matrixgen/designs");
    int atOrBelow = 0, total = 0;
    for (const WheelItem& item : AllWheelItems()) {
        const auto design = store.Load(ParametersOf(item));
        const int advertised = item.list.AdvertisedCount(item.wheelSize);
        std::cout << item.list.controlName << '\t' << item.wheelSize << '\t' << item.FileName() << '\t' << advertised
                  << '\t' << (design ? std::to_string(design->size()) : "-") << '\n';
        ++total;
        // A missing design adds to the total but never to atOrBelow, and a design exactly at the
        // advertised count counts as reached.
        if (design && static_cast<int>(design->size()) <= advertised) ++atOrBelow;
    }
    std::cout << atOrBelow << " of " << total << " items at or below the advertised count\n";
    return 0;
}

// Reproduces one group's program and keeps the design when it is smaller than the kept one.
int OrbitProgramCommand(const std::filesystem::path& root, const std::string& parametersText,
                        const std::string& groupName, double seconds) {
    DesignParameters parameters{};
    // Exactly four comma-separated integers are required: "16,6,5,5" fills n, k, p, t, while
    // "16,6,5" reads only three and ends with status 2. Text after the fourth number is ignored.
    if (std::sscanf(parametersText.c_str(), "%d,%d,%d,%d", &parameters.n, &parameters.k, &parameters.p,
                    &parameters.t) != 4) {
        std::cerr << "matrixgen: parameters must read N,K,P,T\n";
        return 2;
    }
    const auto group = LibraryGroup(parameters.n, groupName);
    // An unknown group name is not fatal to the user's understanding: the library's groups for
    // this n are printed with their orders, so the right spelling can be copied into the next
    // call.
    if (!group) {
        std::cerr << "matrixgen: no group " << groupName << " on " << parameters.n << " points; the library has:\n";
        for (const PermutationGroup& each : GroupLibrary(parameters.n, 1, 20000)) {
            std::cerr << "  " << each.name << " (order " << each.elements.size() << ")\n";
        }
        return 2;
    }
    OrbitStageOptions options;
    options.cbcSeconds = seconds;
    // The greedy stage gets a quarter of the budget capped at 30 s: 60 s gives 15 s, 200 s gives
    // 30 s.
    options.greedySeconds = std::min(30.0, seconds / 4);
    // A fixed seed makes reruns of the same item and group reproduce the same search.
    Random random(20261212);
    // The overall deadline is three times the budget plus 10 s, truncated to whole seconds, e.g.
    // 60 s gives 190 s.
    const auto deadline = Clock::now() + std::chrono::seconds(static_cast<long>(seconds * 3 + 10));
    auto found = SolveForGroup(parameters, *group, options, random, deadline,
                               [](const std::string& line) { std::cout << line << '\n'; });
    // With no design found the store is left untouched and the status is 1.
    if (!found) return 1;
    DesignStore store(root / "tools/matrixgen/designs");
    // The store decides whether the new design replaces the kept one and reports it, which only
    // changes the ", kept" suffix below.
    const bool kept = store.Offer(parameters, found->design);
    std::cout << parameters.Name() << ": " << found->design.size() << " blocks by " << found->method
              << (kept ? ", kept" : "") << '\n';
    return 0;
}

// The groups the orbit stage would try for these parameters and the size of each program,
// without solving any.
int GroupsCommand(const std::string& parametersText, int advertised) {
    DesignParameters parameters{};
    if (std::sscanf(parametersText.c_str(), "%d,%d,%d,%d", &parameters.n, &parameters.k, &parameters.p,
                    &parameters.t) != 4) {
        std::cerr << "matrixgen: parameters must read N,K,P,T\n";
        return 2;
    }
    // A zero or negative advertised count is looked up among the wheel items with equal
    // parameters; if several match the last one wins, and if none matches the given value stays.
    if (advertised <= 0) {
        for (const WheelItem& item : AllWheelItems()) {
            if (ParametersOf(item) == parameters) advertised = item.list.AdvertisedCount(item.wheelSize);
        }
    }
    const ProgramLimits limits;
    std::cout << parameters.Name() << ", advertised " << advertised << '\n';
    for (const PermutationGroup& group : ChooseGroups(parameters, advertised)) {
        const auto started = Clock::now();
        // Each build is timed on its own. An empty result means the program exceeded the limits; a
        // built program whose non-zeros exceed maxCbcNonZeros is marked greedy only.
        const auto program = BuildOrbitProgram(parameters, group, limits);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::cout << "  " << group.name << " (order " << group.elements.size() << "): ";
        if (program) {
            std::cout << program->orbitBase.size() << " variables, " << program->rows.size() << " rows, "
                      << program->NonZeros() << " non-zeros"
                      << (program->NonZeros() > limits.maxCbcNonZeros ? " (greedy only)" : "");
        } else {
            std::cout << "beyond the limits";
        }
        std::cout << ", built in " << seconds << " s\n";
    }
    return 0;
}

int SplitCommand(const std::filesystem::path& root, const std::string& parametersText, double seconds) {
    DesignParameters parameters{};
    if (std::sscanf(parametersText.c_str(), "%d,%d,%d,%d", &parameters.n, &parameters.k, &parameters.p,
                    &parameters.t) != 4) {
        std::cerr << "matrixgen: parameters must read N,K,P,T\n";
        return 2;
    }
    DesignStore store(root / "tools/matrixgen/designs");
    // This command uses its own fixed seed, so the greedy parts it builds are reproducible from
    // run to run.
    Random random(20261213);
    // Parts not kept yet get a pruned greedy cover, kept for the next time.
    auto parts = [&](const DesignParameters& part) -> std::optional<Design> {
        if (auto kept = store.Load(part)) return kept;
        if (part.p > part.n || part.k > part.n || part.t > part.k) return std::nullopt;
        store.Offer(part, PruneRedundant(part, GreedyCover(part, {}, random)));
        return store.Load(part);
    };
    // The kept design is loaded before the search so the printout can show the old size next to
    // the new one.
    const auto kept = store.Load(parameters);
    std::string plan;
    const auto started = Clock::now();
    auto design = BestSplitConstruction(parameters, parts, SIZE_MAX,
                                        started + std::chrono::milliseconds(static_cast<long>(seconds * 1000)), &plan);
    if (!design) {
        std::cout << parameters.Name() << ": no split construction\n";
        return 1;
    }
    // When no design was kept before, the output reads "kept design -, replaced" if the store
    // accepted the new one.
    const bool keptNew = store.Offer(parameters, *design);
    std::cout << parameters.Name() << ": " << design->size() << " blocks (kept design "
              << (kept ? std::to_string(kept->size()) : std::string("-")) << (keptNew ? ", replaced" : "") << ") by "
              << plan << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument is the command; every later argument is parsed as an option or
    // positional, whatever the command.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::cerr << "usage: matrixgen run|programs|orbit-ip|groups|split|report|write|check [--root DIR] [--budget "
                     "SECONDS] [--seed N] [--lists A,B] "
                     "[--quick] [--no-orbits]\n";
        return 2;
    }
    const std::string command = arguments.front();
    std::filesystem::path root = ".";
    PipelineOptions options;
    double seconds = 60;
    bool aboveOnly = false;
    int advertised = 0;
    std::vector<std::string> positional;
    // An option that needs a value but is the last argument fails its hasValue test and falls
    // through to the final branch, so "--seconds" at the end is rejected as an unknown argument
    // with status 2. Options a command does not use are accepted and ignored.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (name == "--root" && hasValue) {
            root = arguments[++i];
        } else if (name == "--budget" && hasValue) {
            options.budgetSeconds = std::stod(arguments[++i]);
        } else if (name == "--seed" && hasValue) {
            options.seed = std::stoull(arguments[++i]);
        } else if (name == "--lists" && hasValue) {
            std::istringstream lists(arguments[++i]);
            // "--lists A,B" becomes {"A", "B"}; an empty piece between two commas is kept as an
            // empty name.
            for (std::string list; std::getline(lists, list, ',');) options.lists.push_back(list);
        } else if (name == "--quick") {
            options.quickOnly = true;
        } else if (name == "--advertised" && hasValue) {
            advertised = std::stoi(arguments[++i]);
        } else if (name == "--above") {
            aboveOnly = true;
        } else if (name == "--min-item-seconds" && hasValue) {
            options.minItemSeconds = std::stod(arguments[++i]);
        } else if (name == "--item-seconds" && hasValue) {
            options.programSeconds = std::stod(arguments[++i]);
        } else if (name == "--programs") {
            options.programs = true;
        } else if (name == "--seconds" && hasValue) {
            seconds = std::stod(arguments[++i]);
        } else if (name == "--anneal") {
            options.localSearch = LocalSearch::kAnneal;
        } else if (name == "--no-orbits") {
            options.orbits = false;
        } else if (!name.starts_with("--")) {
            positional.push_back(name);
        } else {
            std::cerr << "matrixgen: unknown argument " << name << '\n';
            return 2;
        }
    }
    // Commands that take no positional arguments ignore any that were given.
    if (command == "write") return Write(root);
    if (command == "check") return Check(root);
    if (command == "report") {
        DesignStore store(root / "tools/matrixgen/designs");
        const ResultsTable results(root / "tools/matrixgen/results.tsv");
        PrintReport(BuildReport(store, results), aboveOnly, std::cout);
        return 0;
    }
    if (command == "compare-search") {
        CompareLocalSearches(seconds, std::cout);
        return 0;
    }
    if (command == "split") {
        if (positional.size() != 1) {
            std::cerr << "usage: matrixgen split N,K,P,T [--seconds S]\n";
            return 2;
        }
        return SplitCommand(root, positional[0], seconds);
    }
    if (command == "groups") {
        if (positional.size() != 1) {
            std::cerr << "usage: matrixgen groups N,K,P,T [--advertised A]\n";
            return 2;
        }
        return GroupsCommand(positional[0], advertised);
    }
    if (command == "orbit-ip") {
        if (positional.size() != 2) {
            std::cerr << "usage: matrixgen orbit-ip N,K,P,T GROUP [--seconds S]\n";
            return 2;
        }
        return OrbitProgramCommand(root, positional[0], positional[1], seconds);
    }
    // Only run and programs remain; both build the same store, results table and pipeline and
    // differ only in the pipeline call.
    if (command != "run" && command != "programs") {
        std::cerr << "matrixgen: unknown command " << command << '\n';
        return 2;
    }
    DesignStore store(root / "tools/matrixgen/designs");
    ResultsTable results(root / "tools/matrixgen/results.tsv");
    Pipeline pipeline(store, results, options);
    if (command == "programs") {
        pipeline.RunPrograms();
    } else {
        pipeline.Run();
    }
    // The status is 0 after either pipeline call.
    return 0;
}
