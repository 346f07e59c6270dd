#pragma once
// Solves an orbit program with the COIN-OR CBC solver, driven as the `cbc` executable over
// an LP file (the generator only; the program never needs it). An optional starting
// solution is handed over as a MIP start.

#include "OrbitProgram.h"

#include <expected>
#include <string>
#include <vector>

namespace tesseron::matrixgen {

struct CbcSolution {
    std::vector<int> chosen;  // variables set to 1, ascending
    long cost = 0;
    bool optimal = false;
};

// True when the `cbc` executable can be run.
bool CbcAvailable();

// The best solution CBC finds within the time limit; an error when it finds none or
// cannot be run.
std::expected<CbcSolution, std::string> SolveWithCbc(const OrbitProgram& program, double seconds,
                                                     const std::vector<int>& start);

}  // namespace tesseron::matrixgen
