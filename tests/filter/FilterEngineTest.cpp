/*
 * Checks the fast filter engine against the oracle::ReferenceFilter oracle, and pins single engine
 * behaviours. The equivalence tests run RunFilter on random FilterScenario lists. They compare its
 * survivor indexes, conditionApplied flag and counts with what the oracle keeps from the
 * materialised rows. The other tests use small helpers: Full builds a full combination of 1..from,
 * and Only checks a single condition and fills its bound boxes. They cover odd hand-made rows,
 * empty boxes, history overlap, cancellation, progress and the CombinationList state after
 * ApplyFilterOutcome.
 */
#include "FilterScenario.h"
#include "ReferenceFilter.h"
#include "combos/core/FullCombination.h"
#include "filter/core/CombinationMetrics.h"
#include "filter/core/FilterConditions.h"
#include "filter/core/FilterEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tesseron {
namespace {

using testing::FilterScenario;
using testing::ListKind;

// Visits positions 0 to Count() and records each survivor's raw index. Comparisons with the
// oracle's kept list are order-sensitive, so this vector must come out in list order.
std::vector<std::int64_t> SurvivorIndexes(const SurvivorSet& survivors) {
    std::vector<std::int64_t> indexes;
    survivors.Visit(0, survivors.Count(), [&](std::int64_t raw) { indexes.push_back(raw); });
    return indexes;
}

// A failed RunFilter is recorded as a test failure, but an empty FilterOutcome is returned. Later
// checks then fail on counts instead of dereferencing a missing value.
FilterOutcome MustRun(const RawCombinations& raw, const FilterInput& input, const FilterControl& control = {}) {
    auto outcome = RunFilter(raw, input, control);
    EXPECT_TRUE(outcome.has_value());
    return outcome ? std::move(*outcome) : FilterOutcome{};
}

// Picks every number 1..from. For example, Full(12, 6) describes all C(12, 6) = 924 six-number
// rows.
RawCombinations Full(int from, int match) {
    std::vector<std::int16_t> picked;
    for (int number = 1; number <= from; ++number) picked.push_back(static_cast<std::int16_t>(number));
    return RawCombinations::FullCombination(picked, match);
}

// Only `condition` is checked; every other check keeps its default. Conditions with a negative
// lowerBox have just an upper box, so `lower` is dropped for them.
FilterInput Only(int condition, std::string lower, std::string upper, int from = 12, int match = 6) {
    FilterInput input;
    input.from = from;
    input.match = match;
    input.settings.checks[static_cast<std::size_t>(condition)] = kChecked;
    const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
    if (info.lowerBox >= 0) input.settings.bounds[static_cast<std::size_t>(info.lowerBox)] = std::move(lower);
    input.settings.bounds[static_cast<std::size_t>(info.upperBox)] = std::move(upper);
    return input;
}

// The fast engine against the stage-by-stage oracle, on many random runs of each kind of list.
void ExpectEquivalentToOracle(ListKind kind, std::uint32_t seed, int runs) {
    // A fixed seed makes each test replay the same scenarios.
    std::mt19937 random(seed);
    int partlyKept = 0;  // runs that kept some rows and removed others: the cases that tell
    for (int run = 0; run < runs; ++run) {
        const FilterScenario scenario = testing::MakeScenario(random, kind);
        FilterControl control;
        // Threads range over 1..3, and blocks are powers of two from 2^6 = 64 to 2^16 = 65536
        // rows. This moves block boundaries around the list, so an offset error between blocks
        // shows up as a wrong survivor.
        control.threads = 1 + static_cast<int>(random() % 3);
        control.blockSize = 1 << (6 + random() % 11);
        const auto fast = RunFilter(scenario.raw, scenario.input, control);
        ASSERT_TRUE(fast.has_value());
        const auto reference = oracle::ReferenceFilter(scenario.materialised, scenario.input);
        // The engine must report a condition as applied exactly when the oracle found one checked;
        // greyed and unchecked boxes count as not checked.
        ASSERT_EQ(fast->conditionApplied, reference.conditionChecked) << "run " << run;
        ASSERT_EQ(SurvivorIndexes(fast->survivors), reference.kept)
            << "run " << run << ": from " << scenario.input.from << ", match " << scenario.input.match << ", rows "
            << scenario.raw.Count() << ", block " << control.blockSize;
        // Every row is counted once, either as remaining or as removed.
        ASSERT_EQ(fast->remaining + fast->removed, scenario.raw.Count());
        partlyKept += fast->remaining > 0 && fast->removed > 0;
    }
    // Runs that keep all rows or remove all rows agree too easily. At least a fifth of the runs
    // must split the list for a pass to mean much.
    EXPECT_GT(partlyKept, runs / 5);
}

TEST(FilterEquivalenceTest, FullCombinationsAgreeWithTheOracle) {
    ExpectEquivalentToOracle(ListKind::FullCombination, 1, 700);
}

TEST(FilterEquivalenceTest, ExplicitOddRowsAgreeWithTheOracle) {
    ExpectEquivalentToOracle(ListKind::ExplicitRows, 2, 700);
}

TEST(FilterEquivalenceTest, FullCombinationsMeasuredWithAnotherMatchAgreeWithTheOracle) {
    ExpectEquivalentToOracle(ListKind::FullWithOtherMatch, 3, 150);
}

TEST(FilterEquivalenceTest, TypicalSchemeOnALargeListAgreesWithTheOracle) {
    std::mt19937 random(4);
    FilterScenario scenario;
    // Thirty of the 49 numbers are chosen at random and sorted ascending before the full
    // combination is built from them.
    std::vector<std::int16_t> pool(49);
    for (int i = 0; i < 49; ++i) pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<std::int16_t> picked(pool.begin(), pool.begin() + 30);
    std::sort(picked.begin(), picked.end());
    scenario.raw = RawCombinations::FullCombination(picked, 6);  // 593,775 rows, many blocks on both cores
    scenario.input.from = 49;
    scenario.input.match = 6;
    scenario.input.settings = testing::TypicalScheme(49, 6);
    // Overrides the typical scheme's history bound of match - 2 = 4 with 3.
    scenario.input.settings.bounds[kHistoryMatchBox] = "3";
    for (int d = 0; d < 300; ++d) {
        // Each drawing reshuffles the pool and sorts and copies only its first six numbers. Later
        // positions of the zeroed ticket stay 0.
        TicketNumbers drawing{};
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 6);
        std::copy(pool.begin(), pool.begin() + 6, drawing.begin());
        scenario.input.history.push_back(drawing);
    }
    scenario.input.reference = scenario.input.history.front();
    scenario.materialised = testing::Materialise(scenario.raw);
    const FilterOutcome fast = MustRun(scenario.raw, scenario.input);
    const auto reference = oracle::ReferenceFilter(scenario.materialised, scenario.input);
    // Pins the second check against a run where the engine and oracle would trivially agree by
    // removing everything.
    EXPECT_GT(reference.kept.size(), 100u);  // the case exercises survivors, not just removal
    EXPECT_EQ(SurvivorIndexes(fast.survivors), reference.kept);
}

TEST(FilterEngineTest, HandedOverOddRowsAreMeasuredAsTheyStand) {
    // Rows as the wheel hands them over to a 6-of-49 game.
    const RawCombinations raw = RawCombinations::ExplicitRows({
        {3, 7, 11, 15, 22, 30},      // 0: an ordinary ticket
        {3, 7, 7, 15, 22, 30},       // 1: 07 typed twice
        {3, 7, 11, 15, 22, 30, 45},  // 2: a 7-number ticket: only its first six count
        {5, 12, 19, 26, 33},         // 3: a short row, position 6 holds 0
        {61, 62, 63, 64, 99, 0},     // 4: numbers above the pool
    });
    const TicketNumbers shortDrawing{7, 15};  // a drawing stored with two numbers: the rest read 0
    const struct {
        const char* what;
        FilterInput input;
        std::vector<std::int64_t> kept;
    } cases[] = {
        {"MaxNumber reads position 6", Only(10, "30", "60", 49), {0, 1, 2}},
        {"Span of a short row is |0 - n1|", Only(16, "5", "5", 49), {3}},
        {"a fixed 63", Only(11, "63", "0", 49), {4}},
        {"Sum adds a repeat twice", Only(0, "84", "84", 49), {1}},
        {"AcValue lists a repeat's differences twice", Only(7, "3", "3", 49), {1}},
        {"zone 3 above 2T = 32", Only(15, "2", "6", 49), {4}},
        {"column 8 holds 0 and 64", Only(33, "2", "2", 49), {4}},
    };
    // Each case is checked on both sides, so the engine and oracle must agree on repeats, extra
    // numbers, short rows and numbers beyond the pool.
    for (const auto& c : cases) {
        EXPECT_EQ(SurvivorIndexes(MustRun(raw, c.input).survivors), c.kept) << c.what;
        EXPECT_EQ(oracle::ReferenceFilter(testing::Materialise(raw), c.input).kept, c.kept) << c.what << " (oracle)";
    }
    // An empty lower box with an upper box of 2 keeps rows whose overlap with the one drawing is
    // at most 2.
    FilterInput history = Only(kHistoryMatchCondition, "", "2", 49);
    history.history.push_back(shortDrawing);
    // Overlaps: 2, 3 (07 twice), 2, 4 and 4 (a row's 0 meets the drawing's four zeros).
    EXPECT_EQ(SurvivorIndexes(MustRun(raw, history).survivors), (std::vector<std::int64_t>{0, 2}));
}

TEST(FilterEquivalenceTest, LargeListsAgreeWithTheOracleOnSampledRows) {
    // Lists too large for the oracle as a whole: every pick, deep positions, many blocks. Rows
    // drawn at random from the whole list are asked of the oracle one by one, and must be
    // among the engine's survivors exactly when the oracle keeps them.
    std::mt19937 random(5);
    // The lists are C(49, 6) = 13,983,816 rows and C(45, 7) = 45,379,620 rows, far past what the
    // oracle can filter whole.
    for (const auto& [picks, match] : {std::pair{49, 6}, std::pair{45, 7}}) {
        const RawCombinations raw = Full(picks, match);
        FilterInput input;
        input.from = picks;
        input.match = match;
        input.settings = testing::TypicalScheme(picks, match);
        // Each game gets a history bound of match - 2: 4 for 49/6 and 5 for 45/7.
        input.settings.bounds[kHistoryMatchBox] = std::to_string(match - 2);
        for (int d = 0; d < 200; ++d) {
            std::vector<std::int16_t> pool(static_cast<std::size_t>(picks));
            for (int i = 0; i < picks; ++i) pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
            std::shuffle(pool.begin(), pool.end(), random);
            std::sort(pool.begin(), pool.begin() + match);
            input.history.push_back(FirstPositions(pool, match));
        }
        input.reference = input.history.back();
        const FilterOutcome outcome = MustRun(raw, input);
        const std::vector<std::int64_t> kept = SurvivorIndexes(outcome.survivors);
        // At least 1000 survivors are required so that the survivor-centred samples have material
        // to land on.
        ASSERT_GT(kept.size(), 1000u);
        int keptSeen = 0;
        for (int sample = 0; sample < 4000; ++sample) {
            // Half the samples at survivors and their neighbours, where an offset error shows.
            std::int64_t rank = std::uniform_int_distribution<std::int64_t>(0, raw.Count() - 1)(random);
            // Even samples take a random survivor plus an offset of 0, 1 or 2, clamped to the last
            // row. Odd samples are uniform over the whole list.
            if (sample % 2 == 0)
                rank =
                    std::min(raw.Count() - 1, kept[random() % kept.size()] + static_cast<std::int64_t>(random() % 3));
            // The oracle is given a one-row list; a non-empty kept list means it keeps that row.
            const bool keptByOracle = !oracle::ReferenceFilter({raw.Row(rank)}, input).kept.empty();
            keptSeen += keptByOracle;
            // binary_search needs kept ascending, which holds because survivor indexes come out in
            // list order.
            ASSERT_EQ(std::binary_search(kept.begin(), kept.end(), rank), keptByOracle)
                << picks << "/" << match << " rank " << rank;
        }
        // More than 500 of the 4000 samples must be kept rows, so both answers of the comparison
        // are exercised.
        EXPECT_GT(keptSeen, 500);
    }
}

TEST(FilterEngineTest, SumBetweenBoundsKeepsExactlyThoseRowsInListOrder) {
    const RawCombinations raw = Full(30, 6);
    const FilterOutcome outcome = MustRun(raw, Only(0, "100", "120", 30));
    std::vector<std::int64_t> expected;
    // Expected survivors are recomputed directly: a row is kept when its six-number Sum lies in
    // 100..120, bounds included.
    raw.VisitRange(0, raw.Count(), [&](std::int64_t index, const TicketNumbers& row) {
        const int sum = Sum(Numbers(row.data(), 6));
        if (sum >= 100 && sum <= 120) expected.push_back(index);
    });
    EXPECT_TRUE(outcome.conditionApplied);
    EXPECT_EQ(SurvivorIndexes(outcome.survivors), expected);
    EXPECT_EQ(outcome.remaining, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(outcome.removed, raw.Count() - outcome.remaining);
}

TEST(FilterEngineTest, EmptyBoxesReadAsZero) {
    const RawCombinations raw = Full(12, 6);  // 924 rows of 1..12
    // Every check here uses bounds 0 to 0. The messages give the count each condition must leave
    // of the 924 rows.
    EXPECT_EQ(MustRun(raw, Only(0, "", "")).remaining, 0) << "a sum of 0 to 0 removes everything";
    EXPECT_EQ(MustRun(raw, Only(11, "", "")).remaining, 924) << "no fixed number keeps everything";
    EXPECT_EQ(MustRun(raw, Only(5, "", "")).remaining, 210) << "neither 5 nor 10: C(10, 6)";
}

TEST(FilterEngineTest, HistoryMatchWithAnEmptyBoxKeepsRowsThatShareNothing) {
    const RawCombinations raw = Full(12, 6);
    FilterInput input = Only(kHistoryMatchCondition, "", "");
    // With no drawings there is nothing to overlap, so even bound 0 keeps all rows.
    EXPECT_EQ(MustRun(raw, input).remaining, 924) << "no drawings: everything stays";
    input.history.push_back(TicketNumbers{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(MustRun(raw, input).remaining, 1) << "only 7..12 shares nothing with 1..6";
    input.settings.bounds[kHistoryMatchBox] = "5";
    // 924 - 1 = 923: the bound is inclusive, so only an overlap of 6 exceeds 5.
    EXPECT_EQ(MustRun(raw, input).remaining, 923) << "only the drawing itself overlaps in 6";
    input.settings.bounds[kHistoryMatchBox] = "-1";
    EXPECT_EQ(MustRun(raw, input).remaining, 0) << "every overlap exceeds -1";
}

TEST(FilterEngineTest, RepeatCountAgainstAnEmptyPanel) {
    const RawCombinations raw = Full(12, 6);
    // The default reference panel is all zeros, so every row scores 0. The band 0..0 keeps all 924
    // rows and 1..6 keeps none.
    EXPECT_EQ(MustRun(raw, Only(8, "0", "0")).remaining, 924);
    EXPECT_EQ(MustRun(raw, Only(8, "1", "6")).remaining, 0);
}

TEST(FilterEngineTest, NoCheckedConditionGivesTheWholeListWithoutShowingIt) {
    CombinationList list;
    list.ReplaceRaw(Full(12, 6));
    FilterInput input = Only(0, "", "");
    // A check value of 2 counts as unchecked. The run therefore reports no condition applied but
    // still counts all 924 rows as remaining.
    input.settings.checks[0] = 2;  // greyed counts as unchecked
    FilterOutcome outcome = MustRun(list.Raw(), input);
    EXPECT_FALSE(outcome.conditionApplied);
    EXPECT_EQ(outcome.remaining, 924);
    // Applying an outcome with no applied condition leaves the filtered view hidden, while
    // FilteredCount still reports the whole list.
    ApplyFilterOutcome(list, std::move(outcome));
    EXPECT_FALSE(list.FilteredShown());
    EXPECT_EQ(list.FilteredCount(), 924);
}

TEST(FilterEngineTest, EachRunStartsAgainFromTheRawList) {
    CombinationList list;
    list.ReplaceRaw(Full(12, 6));
    FilterInput input = Only(0, "30", "40");
    // Adds condition 1 with both its boxes at 3 on top of the sum band 30..40.
    input.settings.checks[1] = kChecked;
    input.settings.bounds[2] = "3";
    input.settings.bounds[3] = "3";
    ApplyFilterOutcome(list, MustRun(list.Raw(), input));
    const std::int64_t both = list.FilteredCount();
    EXPECT_TRUE(list.FilteredShown());
    // Each run reads list.Raw(), not the previous filtered rows, so repeating a run cannot narrow
    // the result further.
    ApplyFilterOutcome(list, MustRun(list.Raw(), input));
    EXPECT_EQ(list.FilteredCount(), both) << "the same settings give the same result";
    input.settings.checks[1] = kUnchecked;
    ApplyFilterOutcome(list, MustRun(list.Raw(), input));
    EXPECT_GT(list.FilteredCount(), both) << "unchecking brings the removed rows back";
    // After unchecking, the result equals a run with the sum band alone.
    EXPECT_EQ(list.FilteredCount(), MustRun(list.Raw(), Only(0, "30", "40")).remaining);
}

TEST(FilterEngineTest, AnEmptyListReportsNothingRemoved) {
    // An empty list with a checked condition still reports the condition as applied, with 0 rows
    // removed and 0 remaining.
    const FilterOutcome outcome = MustRun(RawCombinations(), Only(0, "1", "2"));
    EXPECT_TRUE(outcome.conditionApplied);
    EXPECT_EQ(outcome.removed, 0);
    EXPECT_EQ(outcome.remaining, 0);
}

TEST(FilterEngineTest, CancelLeavesThePreviousFilteredList) {
    CombinationList list;
    list.ReplaceRaw(Full(30, 6));
    // This first filter sets the filtered list whose count and first raw index must survive the
    // cancelled run.
    ApplyFilterOutcome(list, MustRun(list.Raw(), Only(0, "90", "95", 49)));
    const std::int64_t before = list.FilteredCount();
    const std::int64_t firstRow = list.Filtered().RawIndex(0);

    std::atomic<bool> cancel{false};
    FilterControl control;
    control.cancel = &cancel;
    control.blockSize = 1024;
    // C(30, 6) = 593,775 rows in 1024-row blocks gives about 580 blocks, so cancelling at the
    // third report stops far from the end.
    control.threads = 1;  // reports after each of its blocks: the third report comes mid-run
    std::int64_t reports = 0;
    control.progress = [&](std::int64_t done, std::int64_t) {
        if (++reports == 3) cancel = true;  // pressed while the run is under way
        (void)done;
    };
    // The cancelled outcome is never passed to ApplyFilterOutcome, so the list must still show the
    // earlier sum 90..95 result.
    const auto outcome = RunFilter(list.Raw(), Only(0, "100", "120", 49), control);
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error(), FilterFailure::Cancelled);
    EXPECT_EQ(list.FilteredCount(), before);
    EXPECT_EQ(list.Filtered().RawIndex(0), firstRow);
}

TEST(FilterEngineTest, ProgressRisesToTheRowCount) {
    // Two threads over 4096-row blocks give about ten blocks. Each report must carry the full
    // total, and the done values must start at 0 and never fall or pass 38,760.
    const RawCombinations raw = Full(20, 6);  // 38,760 rows
    FilterControl control;
    control.blockSize = 4096;
    control.threads = 2;
    std::vector<std::int64_t> seen;
    control.progress = [&](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, 38760);
        seen.push_back(done);
    };
    MustRun(raw, Only(0, "50", "70", 20), control);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 38760);
}

TEST(FilterEngineTest, AFullCombinationIsNeverMaterialised) {
    // 59 picks of 7: 341,149,446 rows described by 59 numbers.
    CombinationList list;
    std::vector<std::int16_t> picked;
    for (int number = 1; number <= 59; ++number) picked.push_back(static_cast<std::int16_t>(number));
    // C(59, 7) = 341,149,446 rows. ShownTicket is asked for position rawCount and must return the
    // last row in ascending order, 53 to 59.
    const auto filled = FullCombination(list, picked, 7);
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->rawCount, 341149446);
    const TicketNumbers last = list.ShownTicket(341149446);
    EXPECT_EQ((std::vector<int>(last.begin(), last.begin() + 7)), (std::vector<int>{53, 54, 55, 56, 57, 58, 59}));
}

}  // namespace
}  // namespace tesseron
