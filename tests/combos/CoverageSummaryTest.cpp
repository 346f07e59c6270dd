// How a coverage table is read out: shares that must not round onto a guarantee, the
// "at least" shares of the sentences, and the odds of a single ticket.

#include "combos/core/CoverageSummary.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(CoverageSummaryTest, ShareTextNeverRoundsOntoZeroOrAHundred) {
    const struct {
        std::int64_t part, whole;
        const char* text;
    } cases[] = {
        {0, 10, "0"},
        {10, 10, "100"},
        {287, 1000, "28.7"},
        {1, 2, "50"},
        {60, 13983816, "< 0.1"},
        {13983397, 13983816, "> 99.9"},
        {9995, 10000, "> 99.9"},
        {5, 10000, "0.1"},
        {0, 0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShareText(c.part, c.whole), c.text) << c.part << " of " << c.whole;
    }
}

TEST(CoverageSummaryTest, AtLeastSharesRunFromTheLowestBestToTheHighest) {
    // A 2-of-4 game: p = 2 has best 1 in three drawings and best 2 in one.
    CoverageTable table;
    table.match = 2;
    table.counts.assign(9, 0);
    table.counts[2 * 3 + 1] = 3;
    table.counts[2 * 3 + 2] = 1;
    table.counts[0] = 2;
    table.total = 6;
    const auto shares = AtLeastShares(table, 2);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].best, 1);
    EXPECT_EQ(shares[0].count, 4);  // every drawing with p = 2 puts at least 1 on a ticket
    EXPECT_EQ(shares[1].best, 2);
    EXPECT_EQ(shares[1].count, 1);
    EXPECT_TRUE(AtLeastShares(table, 1).empty());
    const auto rows = CoverageRows(table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].p, 2);
    EXPECT_EQ(rows[0].best, 2);
    EXPECT_EQ(rows[2].p, 0);
    EXPECT_EQ(rows[2].drawingsWithP, 2);
}

TEST(CoverageSummaryTest, SingleTicketOddsOfSixOfFortyNine) {
    EXPECT_DOUBLE_EQ(SingleTicketOdds(49, 6, 6), 13983816.0);
    EXPECT_NEAR(SingleTicketOdds(49, 6, 5), 13983816.0 / 258.0, 1e-6);
    EXPECT_NEAR(SingleTicketOdds(49, 6, 3), 13983816.0 / 246820.0, 1e-9);
    EXPECT_EQ(SingleTicketOdds(7, 6, 4), 0.0);  // 4 of 6 right needs 2 wrong of the 1 left
}

}  // namespace
}  // namespace tesseron
