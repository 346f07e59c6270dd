/*
 * Solves an orbit program by running the external `cbc` executable through the shell. The program
 * is written as an LP file in a fresh temporary folder, along with an optional start in cbc's own
 * solution format, and cbc runs under an outer `timeout`. The solution file cbc writes is then
 * read back: its first line decides between an error and a result, and each later line whose value
 * is above one half adds that variable's index to the chosen set. After cbc has run, the folder is
 * removed on every return path, and the chosen set must cover every row before it is returned.
 */
#include "CbcSolver.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace tesseron::matrixgen {

namespace {

// The LP reader does not like very long lines.
constexpr int kTermsPerLine = 12;

// The objective weights each binary x_v by orbitSize[v], and each row becomes the constraint that
// at least one of its listed variables is 1. Every kTermsPerLine-th term after the first opens a
// new indented line, so with 12 per line, term 12 starts the second line.
void WriteProgram(const OrbitProgram& program, const std::filesystem::path& path) {
    std::ofstream out(path);
    out << "Minimize\n obj:";
    for (std::size_t v = 0; v < program.orbitSize.size(); ++v) {
        out << (v % kTermsPerLine == 0 && v > 0 ? "\n " : " ") << (v > 0 ? "+ " : "") << program.orbitSize[v] << " x"
            << v;
    }
    out << "\nSubject To\n";
    for (std::size_t r = 0; r < program.rows.size(); ++r) {
        out << " r" << r << ":";
        const auto& row = program.rows[r];
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Row entries are variable indices, so the terms carry no coefficients.
            out << (i % kTermsPerLine == 0 && i > 0 ? "\n " : " ") << (i > 0 ? "+ " : "") << "x" << row[i];
        }
        out << " >= 1\n";
    }
    out << "Binaries\n";
    for (std::size_t v = 0; v < program.orbitSize.size(); ++v)
        out << (v % kTermsPerLine == 0 ? "\n " : " ") << "x" << v;
    out << "\nEnd\n";
}

// The solution file format CBC itself writes, which is also what it reads as a MIP start.
void WriteStart(const OrbitProgram& program, const std::vector<int>& start, const std::filesystem::path& path) {
    std::ofstream out(path);
    std::vector<bool> on(program.orbitSize.size(), false);
    // Each start index must lie in [0, orbitSize.size()); a repeated index just sets the same flag
    // again.
    for (int v : start) on[static_cast<std::size_t>(v)] = true;
    out << "Feasible - objective value 0\n";
    for (std::size_t v = 0; v < on.size(); ++v) {
        // Each line holds the index, the name, the 0/1 value and the orbit size as the objective
        // coefficient.
        out << v << " x" << v << " " << (on[v] ? 1 : 0) << " " << program.orbitSize[v] << "\n";
    }
}

// The process id plus a random number keeps concurrent runs, in one process or several, out of
// each other's folders.
std::filesystem::path WorkFolder() {
    std::random_device device;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("matrixgen-cbc-" + std::to_string(getpid()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// Only a zero exit status counts as available; all output is discarded.
bool CbcAvailable() { return std::system("cbc -quit >/dev/null 2>&1") == 0; }

std::expected<CbcSolution, std::string> SolveWithCbc(const OrbitProgram& program, double seconds,
                                                     const std::vector<int>& start) {
    const auto folder = WorkFolder();
    const auto lp = folder / "program.lp", solution = folder / "solution.txt", startFile = folder / "start.txt",
               log = folder / "cbc.log";
    WriteProgram(program, lp);
    // The outer timeout is the limit times 1.5 plus 60 seconds, truncated to an integer: a
    // 100-second limit gives `timeout 210`.
    std::ostringstream command;
    // Wall-clock limit: at low priority CPU time runs far behind. CBC checks its limit only
    // between nodes, so timeout guards against a stuck root.
    command << "timeout " << static_cast<int>(seconds * 1.5 + 60) << " cbc " << lp << " -timeMode elapsed -seconds "
            << seconds;
    if (!start.empty()) {
        WriteStart(program, start, startFile);
        command << " -mipstart " << startFile;
    }
    command << " -solve -solution " << solution << " >" << log << " 2>&1";
    const int status = std::system(command.str().c_str());
    std::ifstream in(solution);
    std::string header;
    // Any nonzero shell status counts as failure, including `timeout` killing cbc. So does a
    // missing or empty solution file.
    if (status != 0 || !std::getline(in, header)) {
        std::filesystem::remove_all(folder);
        return std::unexpected("cbc gave no solution (status " + std::to_string(status) + ")");
    }
    CbcSolution result;
    // A run stopped by the time limit is not "Optimal" but is still returned if it covers every
    // row.
    result.optimal = header.starts_with("Optimal");
    if (header.starts_with("Infeasible") || header.find("no integer solution") != std::string::npos) {
        std::filesystem::remove_all(folder);
        return std::unexpected("cbc: " + header);
    }
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string index, name;
        double value = 0;
        // Lines that do not parse as index, name and value are skipped.
        if (!(fields >> index >> name >> value)) continue;
        // Values above 0.5 count as 1, which absorbs solver rounding. The index is read back from
        // the "x<v>" names that WriteProgram gave.
        if (value > 0.5 && name.size() > 1 && name[0] == 'x') result.chosen.push_back(std::stoi(name.substr(1)));
    }
    std::filesystem::remove_all(folder);
    // Sorting is needed for the binary_search below and gives `chosen` its ascending order.
    std::sort(result.chosen.begin(), result.chosen.end());
    result.cost = ChoiceCost(program, result.chosen);
    // A stopped run may report a solution that does not cover; the caller verifies anyway.
    for (const auto& row : program.rows) {
        if (!std::any_of(row.begin(), row.end(),
                         [&](int v) { return std::binary_search(result.chosen.begin(), result.chosen.end(), v); })) {
            return std::unexpected("cbc: the solution leaves a row uncovered");
        }
    }
    return result;
}

}  // namespace tesseron::matrixgen
