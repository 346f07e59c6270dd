/*
 * Fills a FilterSettings with bounds taken from the newest drawings. Each banded condition gets a
 * lower and an upper box around the average of one combination metric; some bands are fixed
 * whatever the history, and every condition but the fixed-numbers one is checked. With no drawings
 * it returns false and leaves the settings untouched.
 */
#include "filter/core/AutomaticScheme.h"

#include "filter/core/CombinationMetrics.h"
#include "filter/core/FilterConditions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tesseron {

namespace {
// r(x): rounding with halves upwards.
int RoundUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }
int Floor(double value) { return static_cast<int>(std::floor(value)); }
}  // namespace

bool AutomaticScheme(FilterSettings& settings, std::span<const TicketNumbers> drawings, int from, int match) {
    if (drawings.empty()) return false;
    // Only the newest kAutomaticSchemeWindow drawings are averaged; with fewer drawings, all of
    // them are used.
    const std::size_t first = drawings.size() > kAutomaticSchemeWindow ? drawings.size() - kAutomaticSchemeWindow : 0;
    // Only the first m numbers of each drawing are measured; the clamp keeps the Numbers view
    // inside the ticket.
    const int m = std::clamp(match, 0, kMaxTicketNumbers);

    // Whole-number accumulators as the averages were always taken, wide enough not to wrap.
    long long sum = 0, odd = 0, mod3[3] = {0, 0, 0}, mod5 = 0, ac = 0, minimum = 0, maximum = 0, small = 0,
              zone[3] = {0, 0, 0}, span = 0;
    for (std::size_t d = first; d < drawings.size(); ++d) {
        const Numbers n(drawings[d].data(), static_cast<std::size_t>(m));
        sum += Sum(n);
        odd += OddCount(n);
        mod3[0] += Mod3ZeroCount(n);
        mod3[1] += Mod3OneCount(n);
        mod3[2] += Mod3TwoCount(n);
        mod5 += Mod5ZeroCount(n);
        ac += AcValue(n);
        minimum += MinNumber(n);
        maximum += MaxNumber(n);
        small += SmallCount(n, from);
        const int zone1 = ZoneCount(n, from, 1);
        const int zone3 = ZoneCount(n, from, 3);
        zone[0] += zone1;
        // The middle zone is what zones 1 and 3 leave of the m numbers.
        zone[1] += m - zone1 - zone3;
        zone[2] += zone3;
        span += Span(n);
    }
    const double count = static_cast<double>(drawings.size() - first);
    const auto average = [&](long long total) { return static_cast<double>(total) / count; };

    // Condition c writes its lower bound to box 2c and its upper bound to 2c+1; condition 7, for
    // example, fills boxes 14 and 15.
    const auto set = [&](int box, int value) {
        settings.bounds[static_cast<std::size_t>(box)] = std::to_string(value);
    };
    const auto band = [&](int condition, int lower, int upper) {
        set(2 * condition, lower);
        set(2 * condition + 1, upper);
    };
    // A band of +-half around the average, both ends rounded, kept within 0..match.
    const auto countBand = [&](int condition, long long total, double half) {
        // With half 1.5 and an average of 2.2, the band is r(0.7)=1 to r(3.7)=4, then clipped to
        // 0..m.
        band(condition, std::max(0, RoundUp(average(total) - half)), std::min(m, RoundUp(average(total) + half)));
    };

    // The sum band is not clipped: an average of 150.4 gives 120..180.
    band(0, RoundUp(average(sum)) - 30, RoundUp(average(sum)) + 30);
    band(1, std::max(0, RoundUp(average(odd)) - 2), std::min(m, RoundUp(average(odd)) + 2));
    for (int remainder = 0; remainder < 3; ++remainder) countBand(2 + remainder, mod3[remainder], 1.5);
    countBand(5, mod5, 1.0);
    band(6, 0, 1);
    // Both ends are floored: an average AC of 6.7 gives floor(5.7)=5 to floor(8.7)=8.
    band(7, Floor(average(ac) - 1), Floor(average(ac) + 2));
    band(8, 0, 2);
    band(9, std::max(1, RoundUp(average(minimum) - 6)), RoundUp(average(minimum) + 6));
    band(10, RoundUp(average(maximum) - 5), std::min(from, RoundUp(average(maximum) + 5)));
    band(12, std::max(0, RoundUp(average(small)) - 2), std::min(m, RoundUp(average(small)) + 2));
    for (int z = 0; z < 3; ++z) countBand(13 + z, zone[z], 1.5);
    band(16, std::max(0, RoundUp(average(span) - 13)), std::min(from - 1, RoundUp(average(span) + 13)));
    set(kHistoryMatchBox, 4);
    for (int box = 36; box <= 67; ++box) set(box, box % 2 == 0 ? 0 : 2);
    band(34, 1, 3);

    for (auto& check : settings.checks) check = kChecked;
    settings.checks[kFixedNumbersCondition] = kUnchecked;
    return true;
}

}  // namespace tesseron
