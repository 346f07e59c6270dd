/*
 * Provides the system clock, a clock fixed at one instant, and the UTC calendar day of any clock.
 */
#include "common/Clock.h"

namespace tesseron {

TimePoint SystemTime() { return std::chrono::system_clock::now(); }

Clock FixedClock(TimePoint at) {
    return [at] { return at; };
}

std::chrono::year_month_day Today(const Clock& clock) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(clock())};
}

}  // namespace tesseron
