#pragma once
// A fixed table of items on which the descent's local searches are compared: each starts
// from the same pruned greedy cover with the same seed and gets the same time.

#include <ostream>

namespace tesseron::matrixgen {

void CompareLocalSearches(double secondsPerRun, std::ostream& out);

}  // namespace tesseron::matrixgen
