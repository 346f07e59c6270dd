/*
 * Checks the production statistics of CombinationMetrics against the oracle in ReferenceStatistics
 * and against values worked out by hand. Production and Oracle gather the same 35 statistics in
 * the same order, so a single == compares them all. The odd-row and random tests feed in repeats,
 * zeros, negative numbers, numbers above the pool and short second rows. These show that
 * production follows the definitions literally even outside normal tickets.
 */
#include "ReferenceStatistics.h"
#include "filter/core/CombinationMetrics.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tesseron {
namespace {

// Every statistic of one row, from the production metrics and from the oracle.
struct AllStatistics {
    // Holds 15 single statistics, then zones 1 to 3, grid rows 1 to 8, grid columns 1 to 8, and
    // the fixed-number result: 35 values in all.
    std::vector<int> values;
    bool operator==(const AllStatistics&) const = default;
};

// `other` serves both as the reference row for RepeatCount and as the drawing for HistoryOverlap.
// Its first number, or 0 when it is empty, goes to the fixed-number check.
AllStatistics Production(const std::vector<std::int16_t>& row, const std::vector<std::int16_t>& other, int from) {
    const Numbers n(row);
    std::vector<int> v{Sum(n),
                       OddCount(n),
                       Mod3ZeroCount(n),
                       Mod3OneCount(n),
                       Mod3TwoCount(n),
                       Mod5ZeroCount(n),
                       ConsecutiveCount(n),
                       AcValue(n),
                       RepeatCount(n, other),
                       MinNumber(n),
                       MaxNumber(n),
                       PrimeCount(n),
                       SmallCount(n, from),
                       Span(n),
                       HistoryOverlap(n, other)};
    for (int zone = 1; zone <= 3; ++zone) v.push_back(ZoneCount(n, from, zone));
    for (int line = 1; line <= 8; ++line) v.push_back(RowCount(n, line));
    for (int line = 1; line <= 8; ++line) v.push_back(ColumnCount(n, line));
    v.push_back(PassesFixedNumbers(n, other.empty() ? 0 : other[0], 7));
    return {v};
}

AllStatistics Oracle(const std::vector<std::int16_t>& row, const std::vector<std::int16_t>& other, int from) {
    const int m = static_cast<int>(row.size());
    // Both rows are converted using the row's length m, whatever the length of `other`.
    const oracle::Positions c = oracle::FromNumbers(row, m);
    const oracle::Positions o = oracle::FromNumbers(other, m);
    std::vector<int> v{oracle::Sum(c),
                       oracle::OddCount(c),
                       oracle::Mod3Count(c, 0),
                       oracle::Mod3Count(c, 1),
                       oracle::Mod3Count(c, 2),
                       oracle::Mod5ZeroCount(c),
                       oracle::ConsecutiveCount(c),
                       oracle::AcValue(c),
                       oracle::RepeatCount(c, o),
                       oracle::MinNumber(c),
                       oracle::MaxNumber(c),
                       oracle::PrimeCount(c),
                       oracle::SmallCount(c, from),
                       oracle::Span(c),
                       oracle::HistoryOverlap(c, o)};
    for (int zone = 1; zone <= 3; ++zone) v.push_back(oracle::ZoneCount(c, from, zone));
    for (int line = 1; line <= 8; ++line) v.push_back(oracle::RowCount(c, line));
    for (int line = 1; line <= 8; ++line) v.push_back(oracle::ColumnCount(c, line));
    v.push_back(oracle::FixedNumbersTest(c, other.empty() ? 0 : other[0], 7));
    return {v};
}

// The small limit is from/2 rounded up (35 gives 18). The zone width is from/3 rounded to nearest
// (49 gives 16, 35 gives 12). With width 16, 16 is in zone 1, 17 and 32 in zone 2, and 33 in zone
// 3.
TEST(CombinationMetricsTest, LimitsFollowThePoolSize) {
    const struct {
        int from, small, zone;
    } cases[] = {{35, 18, 12}, {36, 18, 12}, {45, 23, 15}, {49, 25, 16}, {60, 30, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(SmallLimit(c.from), c.small) << c.from;
        EXPECT_EQ(ZoneWidth(c.from), c.zone) << c.from;
    }
    const std::vector<std::int16_t> eighteen{18}, nineteen{19};
    EXPECT_EQ(SmallCount(eighteen, 36), 1);
    EXPECT_EQ(SmallCount(nineteen, 36), 0);
    const std::vector<std::int16_t> boundaries{16, 17, 32, 33};
    EXPECT_EQ(ZoneCount(boundaries, 49, 1), 1);
    EXPECT_EQ(ZoneCount(boundaries, 49, 2), 2);
    EXPECT_EQ(ZoneCount(boundaries, 49, 3), 1);
}

// Worked values: odd numbers are 1 and 3; multiples of 5 are 10, 20 and 30; the consecutive pairs
// are 1-2 and 2-3. AC counts 13 distinct differences minus 5, giving 8. The primes count 3 because
// 1 is counted along with 2 and 3 (see the `one` case below).
TEST(CombinationMetricsTest, WorkedExampleOfSixNumbers) {
    const std::vector<std::int16_t> row{1, 2, 3, 10, 20, 30};
    const std::vector<std::int16_t> reference{3, 10, 11, 25, 40, 49};
    for (const bool useOracle : {false, true}) {
        const oracle::Positions c = oracle::FromNumbers(row, 6);
        const auto statistic = [&](auto production, auto fromOracle) {
            return useOracle ? fromOracle(c) : production(Numbers(row));
        };
        SCOPED_TRACE(useOracle ? "oracle" : "production");
        EXPECT_EQ(statistic(Sum, oracle::Sum), 66);
        EXPECT_EQ(statistic(OddCount, oracle::OddCount), 2);
        EXPECT_EQ(statistic(Mod3ZeroCount, [](auto& x) { return oracle::Mod3Count(x, 0); }), 2);
        EXPECT_EQ(statistic(Mod3OneCount, [](auto& x) { return oracle::Mod3Count(x, 1); }), 2);
        EXPECT_EQ(statistic(Mod3TwoCount, [](auto& x) { return oracle::Mod3Count(x, 2); }), 2);
        EXPECT_EQ(statistic(Mod5ZeroCount, oracle::Mod5ZeroCount), 3);
        EXPECT_EQ(statistic(ConsecutiveCount, oracle::ConsecutiveCount), 2);
        EXPECT_EQ(statistic(AcValue, oracle::AcValue), 8);
        EXPECT_EQ(statistic(MinNumber, oracle::MinNumber), 1);
        EXPECT_EQ(statistic(MaxNumber, oracle::MaxNumber), 30);
        EXPECT_EQ(statistic(PrimeCount, oracle::PrimeCount), 3);
        EXPECT_EQ(statistic(Span, oracle::Span), 29);
    }
    // Small means at most 25. Zones of width 16 hold {1,2,3,10}, {20,30} and nothing. On an 8-wide
    // grid the rows come from (n-1)/8+1 and the columns from (n-1)%8+1, so 30 is in row 4, column
    // 6. The reference shares 3 and 10.
    const Numbers n(row);
    EXPECT_EQ(SmallCount(n, 49), 5);
    EXPECT_EQ(ZoneCount(n, 49, 1), 4);
    EXPECT_EQ(ZoneCount(n, 49, 2), 2);
    EXPECT_EQ(ZoneCount(n, 49, 3), 0);
    const int rows[] = {3, 1, 1, 1, 0, 0, 0, 0};
    const int columns[] = {1, 2, 1, 1, 0, 1, 0, 0};
    for (int line = 1; line <= 8; ++line) {
        EXPECT_EQ(RowCount(n, line), rows[line - 1]) << "row " << line;
        EXPECT_EQ(ColumnCount(n, line), columns[line - 1]) << "column " << line;
    }
    EXPECT_EQ(RepeatCount(n, reference), 2);
    EXPECT_EQ(Production(row, reference, 49), Oracle(row, reference, 49));
}

// The progression's 5 distinct differences minus 5 give AC 0. It falls two per zone, and 40 is its
// only number in column 8.
TEST(CombinationMetricsTest, EdgeCasesOfTheDefinitions) {
    const std::vector<std::int16_t> progression{5, 12, 19, 26, 33, 40};
    EXPECT_EQ(AcValue(progression), 0);
    EXPECT_EQ(ConsecutiveCount(progression), 0);
    EXPECT_EQ(ZoneCount(progression, 49, 1), 2);
    EXPECT_EQ(ZoneCount(progression, 49, 2), 2);
    EXPECT_EQ(ZoneCount(progression, 49, 3), 2);
    EXPECT_EQ(ColumnCount(progression, 8), 1);

    const std::vector<std::int16_t> powers{1, 2, 4, 8, 16, 32};
    EXPECT_EQ(AcValue(powers), 10);
    const std::vector<std::int16_t> run{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(AcValue(run), 0);
    EXPECT_EQ(ConsecutiveCount(run), 5);

    const std::vector<std::int16_t> notPrime{49, 51, 57}, one{1};
    EXPECT_EQ(PrimeCount(notPrime), 0);
    EXPECT_EQ(PrimeCount(one), 1);

    // For 1 to 60, grid row 8 holds 57 and above, and column 8 holds the multiples of 8.
    for (int number = 1; number <= 60; ++number) {
        EXPECT_EQ(GridRow(number) == 8, number >= 57) << number;
        EXPECT_EQ(GridColumn(number) == 8, number % 8 == 0) << number;
    }

    // Zeros in the reference match none of 1 to 6. The run passes with 0/0 but fails with 7/7,
    // since it does not hold 7.
    const std::vector<std::int16_t> emptyPanel{0, 0, 0, 0, 0, 0};
    EXPECT_EQ(RepeatCount(run, emptyPanel), 0);
    EXPECT_TRUE(PassesFixedNumbers(run, 0, 0));
    EXPECT_FALSE(PassesFixedNumbers(run, 7, 7));
    const std::vector<std::int16_t> holdsSeven{2, 7, 9, 11, 20, 30};
    EXPECT_TRUE(PassesFixedNumbers(holdsSeven, 7, 7));
}

TEST(CombinationMetricsTest, OddRowsFollowTheDefinitionsLiterally) {
    // A repeated number: its difference 0 is not listed, and it is counted twice elsewhere.
    const std::vector<std::int16_t> repeated{5, 5, 9, 12, 20, 33};
    EXPECT_EQ(AcValue(repeated), oracle::AcValue(oracle::FromNumbers(repeated, 6)));
    // The repeated 5 is counted twice, along with 9 and 33, giving 4.
    EXPECT_EQ(OddCount(repeated), 4);
    // Every number the same: no positive difference at all, so the count is 0 and AC = 2 - m.
    const std::vector<std::int16_t> same{7, 7, 7, 7, 7, 7};
    EXPECT_EQ(AcValue(same), -4);
    // A short row ends in zeros: n_m is 0, so the maximum is 0 and the span |0 - n_1|.
    const std::vector<std::int16_t> shortRow{4, 9, 15, 22, 31, 0, 0};
    EXPECT_EQ(MaxNumber(shortRow), 0);
    EXPECT_EQ(Span(shortRow), 4);
    EXPECT_EQ(ColumnCount(shortRow, 8), 2);  // 0 mod 8 = 0
    EXPECT_EQ(RowCount(shortRow, 1), 1);     // 0 is in no row
    // RepeatCount wants exactly one equal reference number: a doubled reference number counts nothing.
    const std::vector<std::int16_t> doubledReference{5, 5, 9, 1, 2, 3};
    EXPECT_EQ(RepeatCount(repeated, doubledReference), 1);  // only 9
    // HistoryOverlap counts pairs: a repeated number meets a drawing's number twice.
    const std::vector<std::int16_t> drawing{5, 9, 40, 41, 42, 43};
    EXPECT_EQ(HistoryOverlap(repeated, drawing), 3);
    // Missing drawing positions read 0 and meet a row's zeros.
    const std::vector<std::int16_t> shortDrawing{4, 9};
    // The drawing is read as 4, 9 and five zeros. 4 and 9 meet once each, and each of the row's
    // two zeros meets the five zeros: 2 + 10.
    EXPECT_EQ(HistoryOverlap(shortRow, shortDrawing), 2 + 2 * 5);
    // Negative numbers keep the sign of their remainder: -4 leaves -1 and is in no class.
    const std::vector<std::int16_t> negative{-3, -4, 61, 98};
    // -3, a remainder of 0, is the only multiple of 3. 61 leaves 1 and 98 leaves 2.
    EXPECT_EQ(Mod3ZeroCount(negative), 1);
    EXPECT_EQ(Mod3OneCount(negative) + Mod3TwoCount(negative), 2);
    EXPECT_EQ(PrimeCount(negative), 1);  // 61
    // 61 and 98 are above the pool but still count in zone 3.
    EXPECT_EQ(ZoneCount(negative, 49, 3), 2);
}

// 20000 trials with a fixed seed use rows of 0 to 8 numbers and pools of 20 to 60. One draw in ten
// takes an odd value, and one in ten repeats a number already in the row; with an empty row it
// falls back to an ordinary draw. A quarter of `other`'s draws are skipped, so it can be shorter
// than the row.
TEST(CombinationMetricsTest, ProductionMatchesTheOracleOnRandomOddRows) {
    std::mt19937 random(20240611);
    const std::int16_t oddValues[] = {0, -1, -8, 61, 63, 64, 99, 120, -300};
    for (int trial = 0; trial < 20000; ++trial) {
        const int m = static_cast<int>(random() % 9);
        const int from = 20 + static_cast<int>(random() % 41);
        std::vector<std::int16_t> row, other;
        for (int k = 0; k < m; ++k) {
            const auto draw = [&]() -> std::int16_t {
                const auto kind = static_cast<unsigned>(random() % 10);
                if (kind == 0) return oddValues[random() % std::size(oddValues)];
                if (kind == 1 && !row.empty()) return row[random() % row.size()];
                return static_cast<std::int16_t>(1 + static_cast<int>(random() % static_cast<unsigned>(from)));
            };
            row.push_back(draw());
            if (random() % 4 != 0) other.push_back(draw());  // the other row may be short
        }
        ASSERT_EQ(Production(row, other, from), Oracle(row, other, from)) << "trial " << trial;
    }
}

}  // namespace
}  // namespace tesseron
