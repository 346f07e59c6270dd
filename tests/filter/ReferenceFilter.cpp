/*
 * Runs the reference filter over a materialised list of tickets. Each raw row becomes an Entry
 * holding its row index and its first m numbers, where m is the match count clamped to 0..8. Stage
 * positions 1..35 are then visited in the order given by kStageToCondition, and each checked
 * condition replaces the survivor list with the entries that pass it. HistoryMatch (17) and
 * FixedNumbers (11) have their own tests. Every other condition keeps a value from StatisticOf
 * that lies within its lower and upper bound boxes.
 */
#include "ReferenceFilter.h"

#include "ReferenceStatistics.h"
#include "common/NumberText.h"

#include <span>

namespace tesseron::oracle {

namespace {
// The condition table written out independently: for each stage position 1..35, the
// condition that runs there.
constexpr int kStageToCondition[36] = {-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 34, 11, 12, 13, 14, 15,
                                       16, 18, 19, 20, 21, 22, 23, 30, 31, 29, 28, 27, 26, 25, 24, 32, 33, 17};

// Condition i keeps its lower bound in box 2*i and its upper bound in box 2*i+1; HistoryMatch uses
// box 34 and FixedNumbers uses boxes 22 and 23.
int BoxValue(const FilterSettings& settings, int box) { return LeadingInt16(settings.bounds[box]); }

// The raw index is kept so that survivors report their row in rawList, not their place in the
// shrinking list.
struct Entry {
    std::int64_t rawIndex;
    Positions numbers;
};

}  // namespace

// Conditions 11 and 17 fall to the default and return 0, because ReferenceFilter tests them
// itself. Conditions 24..29 map to columns in reverse (24 is column 6 and 29 is column 1).
// Conditions 30..33 take row or column 7 and 8.
int StatisticOf(int condition, const Positions& c, const FilterInput& input, const Positions& reference) {
    switch (condition) {
        case 0: return Sum(c);
        case 1: return OddCount(c);
        case 2: return Mod3Count(c, 0);
        case 3: return Mod3Count(c, 1);
        case 4: return Mod3Count(c, 2);
        case 5: return Mod5ZeroCount(c);
        case 6: return ConsecutiveCount(c);
        case 7: return AcValue(c);
        case 8: return RepeatCount(c, reference);
        case 9: return MinNumber(c);
        case 10: return MaxNumber(c);
        case 12: return SmallCount(c, input.from);
        case 13: return ZoneCount(c, input.from, 1);
        case 14: return ZoneCount(c, input.from, 2);
        case 15: return ZoneCount(c, input.from, 3);
        case 16: return Span(c);
        case 18: return RowCount(c, 1);
        case 19: return RowCount(c, 2);
        case 20: return RowCount(c, 3);
        case 21: return RowCount(c, 4);
        case 22: return RowCount(c, 5);
        case 23: return RowCount(c, 6);
        case 24: return ColumnCount(c, 6);
        case 25: return ColumnCount(c, 5);
        case 26: return ColumnCount(c, 4);
        case 27: return ColumnCount(c, 3);
        case 28: return ColumnCount(c, 2);
        case 29: return ColumnCount(c, 1);
        case 30: return RowCount(c, 7);
        case 31: return RowCount(c, 8);
        case 32: return ColumnCount(c, 7);
        case 33: return ColumnCount(c, 8);
        case 34: return PrimeCount(c);
        default: return 0;
    }
}

ReferenceResult ReferenceFilter(const std::vector<TicketNumbers>& rawList, const FilterInput& input) {
    // Clamping keeps positions 1..m inside the ten slots of Positions; a match of 12 becomes 8 and
    // a negative match becomes 0.
    const int m = input.match > 8 ? 8 : (input.match < 0 ? 0 : input.match);
    ReferenceResult result;
    // Step 1: copy the raw list.
    std::vector<Entry> filtered;
    for (std::size_t r = 0; r < rawList.size(); ++r) {
        filtered.push_back(Entry{static_cast<std::int64_t>(r), FromNumbers(std::span(rawList[r]), m)});
    }
    const Positions reference = FromNumbers(std::span(input.reference), m);
    // Step 2: the stages in order.
    for (int stage = 1; stage <= 35; ++stage) {
        const int i = kStageToCondition[stage];
        // Only the value 1 counts as checked, so a greyed box (2) skips its stage.
        if (input.settings.checks[i] != 1) continue;
        // This is set as soon as any stage is checked, even if that stage removes nothing.
        result.conditionChecked = true;
        std::vector<Entry> scratch;
        if (i == 17) {
            const int hi = BoxValue(input.settings, 34);
            std::vector<Positions> drawings;
            // History drawings are cut to the same m as the tickets, so positions compare slot for
            // slot.
            for (const TicketNumbers& drawing : input.history) drawings.push_back(FromNumbers(std::span(drawing), m));
            for (const Entry& entry : filtered) {
                bool removed = false;
                for (const Positions& drawing : drawings) {
                    // One drawing over the limit is enough to remove the entry; with a limit of 2,
                    // a drawing that shares three numbers removes it.
                    if (HistoryOverlap(entry.numbers, drawing) > hi) {
                        removed = true;
                        break;
                    }
                }
                if (!removed) scratch.push_back(entry);
            }
        } else if (i == 11) {
            const int f1 = BoxValue(input.settings, 22);
            const int f2 = BoxValue(input.settings, 23);
            for (const Entry& entry : filtered) {
                if (FixedNumbersTest(entry.numbers, f1, f2)) scratch.push_back(entry);
            }
        } else {
            const int lo = BoxValue(input.settings, 2 * i);
            const int hi = BoxValue(input.settings, 2 * i + 1);
            for (const Entry& entry : filtered) {
                const int value = StatisticOf(i, entry.numbers, input, reference);
                // Both bounds are inclusive, so lo greater than hi removes every entry.
                if (lo <= value && value <= hi) scratch.push_back(entry);
            }
        }
        // Replacing the list means the next stage scans only survivors, in their original relative
        // order.
        filtered = scratch;
    }
    // Entries are never reordered, so kept indexes rise in raw list order.
    for (const Entry& entry : filtered) result.kept.push_back(entry.rawIndex);
    return result;
}

}  // namespace tesseron::oracle
