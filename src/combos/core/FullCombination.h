#pragma once
// The full combination: every combination of `match` of the picked numbers becomes the raw
// list, in lexicographic order. Nothing is enumerated here; the list describes the rows and
// produces them when they are paged, saved or filtered.

#include "combos/core/CombinationList.h"

#include <cstdint>
#include <expected>
#include <span>

namespace tesseron {

struct FullCombinationResult {
    bool filled = false;        // false: fewer picked numbers than match, nothing but the shown store changed
    std::int64_t rawCount = 0;  // rows of the new list (0 for a match outside 4..7)
};

enum class FullCombinationFailure {
    // More combinations than the 32-bit list count can number. The list is left as it was.
    TooManyCombinations,
};

// `picked`: the pad's numbers, distinct and ascending. Sizes 4 to 7 are enumerated; any other
// `match` empties the list.
std::expected<FullCombinationResult, FullCombinationFailure> FullCombination(CombinationList& list,
                                                                             std::span<const std::int16_t> picked,
                                                                             int match);

}  // namespace tesseron
