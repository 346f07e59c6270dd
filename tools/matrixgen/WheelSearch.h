#pragma once
// The generator searches with the program's own covering search (src/wheels/core) and uses
// its names as its own.

#include "wheels/core/CoverageState.h"
#include "wheels/core/Descent.h"
#include "wheels/core/Design.h"
#include "wheels/core/GreedyCover.h"
#include "wheels/core/LocalSearch.h"
#include "wheels/core/Subsets.h"

namespace tesseron::matrixgen {
using namespace tesseron::wheels;
}  // namespace tesseron::matrixgen
