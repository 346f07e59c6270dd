/*
 * Checks the combination count before touching the list, then clears the filtered and shown
 * stores. It then replaces the raw store with a lazily enumerated full combination, or with an
 * empty store when `match` cannot be enumerated.
 */
#include "combos/core/FullCombination.h"

#include "combos/core/CombinationCount.h"

#include <limits>
#include <vector>

namespace tesseron {

std::expected<FullCombinationResult, FullCombinationFailure> FullCombination(CombinationList& list,
                                                                             std::span<const std::int16_t> picked,
                                                                             int match) {
    const std::int64_t expected = ExpectedCount(static_cast<int>(picked.size()), match);
    // RawCombinations asserts fewer than 64 picked numbers. Both refusals come before
    // ClearFilteredShown, so a refused call leaves the list untouched.
    if (expected > std::numeric_limits<std::int32_t>::max() || picked.size() >= 64) {
        return std::unexpected(FullCombinationFailure::TooManyCombinations);
    }
    list.ClearFilteredShown();
    // A count of 0 means fewer picked numbers than `match`: the raw list is kept and `filled`
    // stays false.
    if (expected == 0) return FullCombinationResult{};
    if (match < 4 || match > RawCombinations::kLargestFullMatch) {
        list.ReplaceRaw(RawCombinations());
        return FullCombinationResult{true, 0};
    }
    list.ReplaceRaw(RawCombinations::FullCombination(std::vector<std::int16_t>(picked.begin(), picked.end()), match));
    return FullCombinationResult{true, list.RawCount()};
}

}  // namespace tesseron
