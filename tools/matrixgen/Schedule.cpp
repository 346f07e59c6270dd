/*
 * NextItem chooses the next item in two passes. The first pass picks the owed item, meaning one
 * above its advertised count with less than the minimum seconds. The second pass runs only when
 * nothing is owed and scores every entry by its relative gap, damped by its stall count. An empty
 * vector yields nullopt.
 */
#include "Schedule.h"

namespace tesseron::matrixgen {

std::optional<ScheduleChoice> NextItem(const std::vector<ScheduleEntry>& entries, double minimumSeconds) {
    auto relativeGap = [](const ScheduleEntry& entry) {
        return static_cast<double>(entry.ours - entry.advertised) / entry.advertised;
    };
    std::optional<ScheduleChoice> owed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ScheduleEntry& entry = entries[i];
        // Items at or below their count, and items that have had their minimum, are never owed.
        if (entry.ours <= entry.advertised || entry.seconds >= minimumSeconds) continue;
        if (owed) {
            const ScheduleEntry& chosen = entries[owed->index];
            // The least-served item first; between equals the one furthest above.
            if (entry.seconds > chosen.seconds) continue;
            if (entry.seconds == chosen.seconds && relativeGap(entry) <= relativeGap(chosen)) continue;
        }
        // Example: minimum 600 and 250 seconds spent give 350 owed seconds.
        owed = ScheduleChoice{i, true, minimumSeconds - entry.seconds};
    }
    if (owed) return owed;
    std::optional<ScheduleChoice> chosen;
    // Any real score beats this start, so a non-empty vector always yields a choice.
    double bestScore = -1e9;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double gap = relativeGap(entries[i]);
        // The 0.02 lifts an item exactly at its count above every item below it. Example: gap 0.10
        // with 1 stall scores 0.12 / 2 = 0.06.
        const double score = (gap >= 0 ? gap + 0.02 : gap) / (1.0 + entries[i].stalled);
        if (score > bestScore) {
            bestScore = score;
            chosen = ScheduleChoice{i, false, 0};
        }
    }
    return chosen;
}

}  // namespace tesseron::matrixgen
