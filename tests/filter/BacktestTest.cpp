/*
 * Checks RunBacktest against a definition computed with the test oracle ReferenceFilter. A tested
 * drawing is removed by a checked condition when that condition alone, with the previous drawing
 * as reference and every earlier drawing as history, keeps nothing of it. ExpectMatchesDefinition
 * compares the per-drawing removedBy bitmask, the per-condition removal totals and the kept count.
 * In automatic mode the scheme for each drawing is first rebuilt from the drawings before it with
 * AutomaticScheme. Fixed random seeds make every run repeatable.
 */
#include "FilterScenario.h"
#include "ReferenceFilter.h"
#include "filter/core/AutomaticScheme.h"
#include "filter/core/Backtest.h"
#include "filter/core/FilterConditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace tesseron {
namespace {

// A random history: `count` drawings of `match` distinct numbers of 1..from, ascending; now
// and then one stored with a number missing (read 0), as a short stored drawing reads.
std::vector<TicketNumbers> RandomHistory(std::mt19937& random, int from, int match, int count) {
    // Each drawing shuffles the whole pool, takes the first `match` numbers and sorts them, so the
    // numbers are distinct and ascending.
    std::vector<TicketNumbers> drawings;
    std::vector<std::int16_t> pool;
    for (int number = 1; number <= from; ++number) pool.push_back(static_cast<std::int16_t>(number));
    for (int i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<std::int16_t> drawn(pool.begin(), pool.begin() + match);
        std::sort(drawn.begin(), drawn.end());
        // About one drawing in forty has its largest number set to 0. The other numbers stay
        // ascending, with the 0 at the end.
        if (random() % 40 == 0) drawn.back() = 0;
        drawings.push_back(FirstPositions(drawn, match));
    }
    return drawings;
}

// A scheme near the typical values with some conditions unchecked and bounds moved, so that
// every condition both keeps and removes some drawings.
FilterSettings RandomScheme(std::mt19937& random, int from, int match) {
    // Each condition is checked with probability 1/5. Each of its bound boxes moves by -2 to +2
    // from the typical value.
    FilterSettings scheme = testing::TypicalScheme(from, match);
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        auto& check = scheme.checks[static_cast<std::size_t>(condition)];
        check = random() % 5 == 0 ? kChecked : kUnchecked;
        const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
        for (int box : {info.lowerBox, info.upperBox}) {
            if (box < 0) continue;
            auto& text = scheme.bounds[static_cast<std::size_t>(box)];
            // The unsigned remainder is cast to int before the 2 is subtracted, so the shift stays
            // in -2..2. For example, "10" becomes anything from "8" to "12".
            text = std::to_string(BoundValue(text) + static_cast<int>(random() % 5) - 2);
        }
    }
    // The fixed-number condition is checked half the time. Boxes 22 and 23 get either 0 or a
    // number from 1 to from, and the history-match box gets 2 to 4.
    scheme.checks[kFixedNumbersCondition] = random() % 2 == 0 ? kChecked : kUnchecked;
    scheme.bounds[22] = std::to_string(random() % 4 == 0 ? 0 : 1 + random() % from);
    scheme.bounds[23] = std::to_string(random() % 2 == 0 ? 0 : 1 + random() % from);
    scheme.bounds[kHistoryMatchBox] = std::to_string(2 + random() % 3);
    return scheme;
}

// The definition, asked of the filter of the tests: the drawing as a one-row list filtered by
// the one condition alone, with the drawing before it as reference and all before as history.
std::uint64_t ReferenceRemovals(const std::vector<TicketNumbers>& drawings, std::size_t index,
                                const FilterSettings& scheme, int from, int match) {
    // Needs index of at least 1, since drawing index-1 is the reference. Bit c is set when
    // condition c alone removes the drawing. For example, if conditions 0 and 3 remove it, the
    // result is 9. Each condition fits in a 64-bit mask.
    std::uint64_t removed = 0;
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        if (scheme.checks[static_cast<std::size_t>(condition)] != kChecked) continue;
        FilterInput input;
        input.from = from;
        input.match = match;
        input.settings = FilterSettings{};
        input.settings.bounds = scheme.bounds;
        input.settings.checks[static_cast<std::size_t>(condition)] = kChecked;
        input.reference = drawings[index - 1];
        input.history.assign(drawings.begin(), drawings.begin() + static_cast<std::ptrdiff_t>(index));
        if (oracle::ReferenceFilter({drawings[index]}, input).kept.empty()) removed |= std::uint64_t{1} << condition;
    }
    return removed;
}

void ExpectMatchesDefinition(const BacktestRequest& request, const std::vector<TicketNumbers>& drawings) {
    const auto outcome = RunBacktest(request);
    ASSERT_TRUE(outcome.has_value());
    // Only drawings that have one before them can be tested, and at most `last` of them. The
    // tested drawings are the newest: with 10 drawings and last 3, indices 7, 8 and 9 are tested.
    const std::size_t tested = std::min<std::size_t>(drawings.size() - 1, static_cast<std::size_t>(request.last));
    ASSERT_EQ(outcome->drawings.size(), tested);
    std::array<int, kFilterConditionCount> removed{};
    int kept = 0;
    for (std::size_t i = 0; i < tested; ++i) {
        const BacktestDrawing& drawing = outcome->drawings[i];
        ASSERT_EQ(drawing.index, drawings.size() - tested + i);
        FilterSettings scheme = request.scheme;
        // The scheme is rebuilt only from the drawings before this one, so it never sees the
        // drawing it is tested on.
        if (request.automatic) {
            scheme = FilterSettings{};
            AutomaticScheme(scheme, std::span(drawings).first(drawing.index), request.from, request.match);
        }
        const std::uint64_t expected = ReferenceRemovals(drawings, drawing.index, scheme, request.from, request.match);
        EXPECT_EQ(drawing.removedBy, expected) << "drawing " << drawing.index;
        for (int condition = 0; condition < kFilterConditionCount; ++condition)
            removed[condition] += (expected >> condition) & 1;
        // A drawing is kept when no checked condition removes it.
        kept += expected == 0;
    }
    EXPECT_EQ(outcome->removed, removed);
    EXPECT_EQ(outcome->kept, kept);
}

// Across 40 runs, match is 3 to 7, the pool has 6 to 45 more numbers than match, and histories
// have 2 to 41 drawings. The helper returns nothing, so RunBacktest runs again to add up the
// totals, which must show both kept and removed drawings.
TEST(Backtest, EachDrawingNamesEveryConditionThatRemovesItOnRandomSchemesAndHistories) {
    std::mt19937 random(2126);
    int kept = 0, removed = 0;  // both must occur for the comparison to tell anything
    for (int run = 0; run < 40; ++run) {
        const int match = 3 + static_cast<int>(random() % 5);  // 3..7
        const int from = match + 6 + static_cast<int>(random() % 40);
        const auto drawings = RandomHistory(random, from, match, 2 + static_cast<int>(random() % 40));
        BacktestRequest request;
        request.from = from;
        request.match = match;
        request.drawings = drawings;
        request.scheme = RandomScheme(random, from, match);
        request.last = 1 + static_cast<int>(random() % 50);
        ExpectMatchesDefinition(request, drawings);
        const auto outcome = RunBacktest(request);
        ASSERT_TRUE(outcome.has_value());
        kept += outcome->kept;
        removed += static_cast<int>(outcome->drawings.size()) - outcome->kept;
    }
    EXPECT_GT(kept, 10);
    EXPECT_GT(removed, 50);
}

// No scheme is set because automatic mode replaces it for every drawing.
TEST(Backtest, TheAutomaticSchemeIsTheOneComputedBeforeEachDrawing) {
    std::mt19937 random(21);
    for (int run = 0; run < 12; ++run) {
        const int match = 5 + static_cast<int>(random() % 3);
        const int from = 35 + static_cast<int>(random() % 20);
        const auto drawings = RandomHistory(random, from, match, 3 + static_cast<int>(random() % 40));
        BacktestRequest request;
        request.from = from;
        request.match = match;
        request.drawings = drawings;
        request.automatic = true;
        request.last = 1 + static_cast<int>(random() % 45);
        ExpectMatchesDefinition(request, drawings);
    }
}

// Five drawings give four tested ones, starting at index 1. A single drawing gives an empty,
// successful result. A cancel flag that is already set makes the run fail with Cancelled.
TEST(Backtest, OnlyDrawingsWithOneBeforeThemAreTestedAndCancelStops) {
    std::mt19937 random(7);
    const auto drawings = RandomHistory(random, 49, 6, 5);
    BacktestRequest request;
    request.drawings = drawings;
    request.automatic = true;
    request.last = 100;
    const auto all = RunBacktest(request);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->drawings.size(), 4u);
    EXPECT_EQ(all->drawings.front().index, 1u);

    request.drawings = std::span(drawings).first(1);
    const auto none = RunBacktest(request);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->drawings.empty());

    request.drawings = drawings;
    std::atomic<bool> cancel{true};
    const auto cancelled = RunBacktest(request, {&cancel, {}});
    ASSERT_FALSE(cancelled.has_value());
    EXPECT_EQ(cancelled.error(), BacktestFailure::Cancelled);
}

}  // namespace
}  // namespace tesseron
