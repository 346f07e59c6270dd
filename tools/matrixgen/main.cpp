// matrixgen: searches the wheeling matrices of the nine lists and writes the WheelTable
// files the program ships.
//
//   matrixgen run   [--root DIR] [--budget SECONDS] [--seed N] [--lists Combo1,Combo3] [--quick] [--no-orbits]
//   matrixgen write [--root DIR]     scramble every kept design into resources/inc/<file>.dat
//   matrixgen check [--root DIR]     re-verify every kept design and print the table
//
// DIR is the repository root (default: the current folder). Designs are kept in
// tools/matrixgen/designs/, the results table in tools/matrixgen/results.tsv.

#include "DesignStore.h"
#include "Pipeline.h"

#include "combos/core/WheelTable.h"

#include <iostream>
#include <sstream>

using namespace tesseron;
using namespace tesseron::matrixgen;

namespace {

int Write(const std::filesystem::path& root) {
    DesignStore store(root / "tools/matrixgen/designs");
    const std::filesystem::path output = root / "resources/inc";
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
            for (int point : block) positions.push_back(point + 1);
            tickets.push_back(std::move(positions));
        }
        if (auto written = WriteWheelTable(output / item.FileName(), tickets); !written) {
            std::cerr << written.error().message << '\n';
            return 1;
        }
    }
    std::cout << "wrote " << AllWheelItems().size() - static_cast<std::size_t>(missing) << " files to " << output
              << '\n';
    return missing == 0 ? 0 : 1;
}

int Check(const std::filesystem::path& root) {
    DesignStore store(root / "tools/matrixgen/designs");
    int atOrBelow = 0, total = 0;
    for (const WheelItem& item : AllWheelItems()) {
        const auto design = store.Load(ParametersOf(item));
        const int advertised = item.list.AdvertisedCount(item.wheelSize);
        std::cout << item.list.controlName << '\t' << item.wheelSize << '\t' << item.FileName() << '\t'
                  << advertised << '\t' << (design ? std::to_string(design->size()) : "-") << '\n';
        ++total;
        if (design && static_cast<int>(design->size()) <= advertised) ++atOrBelow;
    }
    std::cout << atOrBelow << " of " << total << " items at or below the advertised count\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::cerr << "usage: matrixgen run|write|check [--root DIR] [--budget SECONDS] [--seed N] [--lists A,B] "
                     "[--quick] [--no-orbits]\n";
        return 2;
    }
    const std::string command = arguments.front();
    std::filesystem::path root = ".";
    PipelineOptions options;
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
            for (std::string list; std::getline(lists, list, ',');) options.lists.push_back(list);
        } else if (name == "--quick") {
            options.quickOnly = true;
        } else if (name == "--no-orbits") {
            options.orbits = false;
        } else {
            std::cerr << "matrixgen: unknown argument " << name << '\n';
            return 2;
        }
    }
    if (command == "write") return Write(root);
    if (command == "check") return Check(root);
    if (command != "run") {
        std::cerr << "matrixgen: unknown command " << command << '\n';
        return 2;
    }
    DesignStore store(root / "tools/matrixgen/designs");
    ResultsTable results(root / "tools/matrixgen/results.tsv");
    Pipeline(store, results, options).Run();
    return 0;
}
