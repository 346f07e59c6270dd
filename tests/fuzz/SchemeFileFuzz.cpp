// Filter scheme files (.jzy), hand-made or damaged.

#include "FuzzTarget.h"
#include "filter/core/FilterScheme.h"

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    FilterSettings settings;
    const auto loaded = LoadSchemeText(AsText(input), settings);
    for (const auto check : settings.checks) {
        if (check < 0 || check > 2) FuzzFailure("a check box outside 0..2");
    }
    if (!loaded) return;
    // What loaded once saves and loads back the same.
    FilterSettings again;
    if (!LoadSchemeText(SchemeFileText(settings), again)) FuzzFailure("a saved scheme does not load");
    if (again.checks != settings.checks || again.bounds != settings.bounds)
        FuzzFailure("a scheme changes on a round trip");
}

}  // namespace tesseron::fuzz
