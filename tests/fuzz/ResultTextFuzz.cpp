// Result texts as a hand-edited store or an update script may hold them.

#include "FuzzTarget.h"
#include "data/core/DrawRecord.h"

#include <algorithm>

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    const ParsedResult parsed = ParseResult(AsText(input));
    if (parsed.count < 1) FuzzFailure("a result reads as at least one item");
    const auto shown = std::min(parsed.count, kMaxParsedNumbers);
    if (!std::is_sorted(parsed.numbers.begin(), parsed.numbers.begin() + shown)) FuzzFailure("numbers not ascending");
}

}  // namespace tesseron::fuzz
