#pragma once
// The date and time the program's logic goes by. Windows and commands take it from their
// context, so that a test can fix the day; core code receives the time as an argument and
// never reads the system clock itself.

#include <chrono>
#include <functional>

namespace tesseron {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

// The product's clock: the system's.
TimePoint SystemTime();

// A clock that always answers `at`.
Clock FixedClock(TimePoint at);

// The calendar day (UTC) of the clock's present.
std::chrono::year_month_day Today(const Clock& clock);

}  // namespace tesseron
