#pragma once
// Which catalogue item a run works on next. Every item above its advertised count first gets
// a minimum of search time in all (over every run, as the results table records it), the
// least-served first; only then does the time go to the items furthest above, with items
// that keep failing to improve stepping back.

#include <cstddef>
#include <optional>
#include <vector>

namespace tesseron::matrixgen {

struct ScheduleEntry {
    int advertised = 0;
    int ours = 0;
    double seconds = 0;  // spent on the item over all runs
    int stalled = 0;     // sessions in a row without a smaller design in this run
};

struct ScheduleChoice {
    std::size_t index = 0;
    bool owed = false;       // the item has not had its minimum yet
    double owedSeconds = 0;  // what it still lacks of the minimum
};

// nullopt when there is nothing to choose from.
std::optional<ScheduleChoice> NextItem(const std::vector<ScheduleEntry>& entries, double minimumSeconds);

}  // namespace tesseron::matrixgen
