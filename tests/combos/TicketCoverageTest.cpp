/*
 * Checks CountCoverage against a brute-force definition. In a game of match numbers drawn from 1
 * to from, every drawing is counted by two keys. One is p, how many drawn numbers fall in the
 * pool. The other is best, the most drawn numbers on any one ticket, and the cell index is p *
 * (match + 1) + best. Tickets and pool are bit masks in which bit n stands for number n. The tests
 * cover random small games, one larger game, the refusal limits and cancellation, and check a
 * shipped wheel against a sentence about its coverage.
 */
#include "combos/core/CombinationCount.h"
#include "combos/core/TicketCoverage.h"
#include "combos/core/WheelCatalogue.h"
#include "combos/core/WheelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>

namespace tesseron {
namespace {

// The definition: every drawing against every ticket.
std::vector<std::int64_t> PlainCoverage(int from, int match, const std::vector<NumberMask>& tickets, NumberMask pool) {
    // (match + 1)^2 cells, because p and best each run from 0 to match.
    std::vector<std::int64_t> counts(static_cast<std::size_t>((match + 1) * (match + 1)), 0);
    std::vector<int> chosen(static_cast<std::size_t>(match));
    // The first drawing in lexicographic order is 1..match.
    for (int i = 0; i < match; ++i) chosen[static_cast<std::size_t>(i)] = i + 1;
    while (true) {
        NumberMask drawing = 0;
        for (int number : chosen) drawing |= NumberMask{1} << number;
        int best = 0;
        // With no tickets best stays 0, so every drawing falls in column 0.
        for (NumberMask ticket : tickets) best = std::max(best, std::popcount(drawing & ticket));
        ++counts[static_cast<std::size_t>(std::popcount(drawing & pool) * (match + 1) + best)];
        // Moves left to the rightmost position still below its maximum, from - (match - 1 -
        // position); for 6 of 49 that maximum is 44 for the first position and 49 for the last.
        int position = match - 1;
        while (position >= 0 && chosen[static_cast<std::size_t>(position)] == from - (match - 1 - position)) --position;
        if (position < 0) break;
        ++chosen[static_cast<std::size_t>(position)];
        // Positions to the right restart just above it, which gives the next drawing in order.
        for (int i = position + 1; i < match; ++i)
            chosen[static_cast<std::size_t>(i)] = chosen[static_cast<std::size_t>(i - 1)] + 1;
    }
    return counts;
}

// The failure of a run, or nullopt when it gave a table.
std::optional<CoverageFailure> FailureOf(const std::expected<CoverageTable, CoverageFailure>& result) {
    return result ? std::nullopt : std::optional(result.error());
}

NumberMask RandomTicket(std::mt19937& random, int from, int size) {
    NumberMask ticket = 0;
    while (std::popcount(ticket) < size) ticket |= NumberMask{1} << (1 + random() % static_cast<unsigned>(from));
    return ticket;
}

TEST(TicketCoverage, CountsEveryDrawingAsThePlainLoopDoesOnRandomTicketSets) {
    std::mt19937 random(4021);
    for (int run = 0; run < 150; ++run) {
        const int match = 1 + static_cast<int>(random() % 8);
        // from is at least match, up to match + 9 in the first 100 runs and up to match + 15 after
        // that.
        const int from = match + static_cast<int>(random() % (run < 100 ? 10 : 16));
        std::vector<NumberMask> tickets;
        const int count = static_cast<int>(random() % 12);  // none at all now and then
        for (int t = 0; t < count; ++t) tickets.push_back(RandomTicket(random, from, match));
        NumberMask pool = 0;
        // Half the runs use the union of the tickets as pool and the rest a random pool of 1 to
        // from numbers, so p and best do not always track each other.
        if (random() % 2 == 0) {
            for (NumberMask ticket : tickets) pool |= ticket;
        } else {
            pool = RandomTicket(random, from, 1 + static_cast<int>(random() % static_cast<unsigned>(from)));
        }
        const auto table = CountCoverage({from, match, tickets, pool});
        ASSERT_TRUE(table.has_value()) << "run " << run;
        EXPECT_EQ(table->counts, PlainCoverage(from, match, tickets, pool))
            << "run " << run << ": " << match << "/" << from;
        // The total is every drawing, C(from, match).
        EXPECT_EQ(table->total, static_cast<std::int64_t>(BinomialCoefficient(from, match)));
    }
}

TEST(TicketCoverage, ALargeGameAgreesWithThePlainLoop) {
    std::mt19937 random(49);
    std::vector<NumberMask> tickets;
    NumberMask pool = 0;
    for (int t = 0; t < 40; ++t) {
        tickets.push_back(RandomTicket(random, 30, 6));
        pool |= tickets.back();
    }
    // C(30, 6) = 593775 drawings against 40 tickets.
    const auto table = CountCoverage({30, 6, tickets, pool});
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->counts, PlainCoverage(30, 6, tickets, pool));
}

TEST(TicketCoverage, RefusesJobsAboveTheLimitsAndStopsWhenCancelled) {
    const std::vector<NumberMask> tickets{0b1111110};
    EXPECT_EQ(FailureOf(CountCoverage({63, 8, tickets, tickets[0]})), CoverageFailure::TooLarge);  // C(63, 8) drawings
    EXPECT_EQ(FailureOf(CountCoverage({64, 6, tickets, tickets[0]})), CoverageFailure::TooLarge);
    std::vector<NumberMask> many(200'000, 0b1111110);
    EXPECT_EQ(FailureOf(CountCoverage({49, 6, many, many[0]})), CoverageFailure::TooLarge);  // 14,850 marks a ticket
    std::atomic<bool> cancel{true};
    // A cancel flag that is already set yields Cancelled, not a table.
    EXPECT_EQ(FailureOf(CountCoverage({49, 6, tickets, tickets[0]}, {&cancel, {}})), CoverageFailure::Cancelled);
}

}  // namespace
}  // namespace tesseron

namespace tesseron {
namespace {

// "If 5 of your 12 numbers are drawn: at least 4 on one ticket in 100 % of cases, 5 in
// 28.7 %", read off the coverage of the shipped 6-6-5 wheel of 12 numbers over all of 6/49.
TEST(TicketCoverage, TheSentenceOfTheShipped665WheelOfTwelveNumbers) {
    const char* folder = std::getenv("TESSERON_RESOURCES");
    // TESSERON_RESOURCES, when set, names the resource folder; otherwise the relative folder
    // "resources" is used.
    const std::filesystem::path resources = folder ? folder : "resources";
    const auto list = FindWheelList("Combo1");
    ASSERT_TRUE(list.has_value());
    const auto tickets = ReadWheelTable(resources / "inc" / list->FileName(12), 6, 12);
    ASSERT_TRUE(tickets.has_value()) << tickets.error().message;
    std::vector<NumberMask> masks;
    std::set<NumberMask> fiveOnOneTicket;
    for (const auto& ticket : *tickets) {
        NumberMask mask = 0;
        for (int number : ticket) mask |= NumberMask{1} << number;
        masks.push_back(mask);
        // Each step clears the lowest set bit of left; removing that bit from the ticket gives one
        // of its six 5-subsets, and the set merges 5-subsets that tickets share.
        for (NumberMask left = mask; left != 0; left &= left - 1) fiveOnOneTicket.insert(mask & ~(left & (~left + 1)));
    }
    const NumberMask pool = 0b1'1111'1111'1110;  // 1..12
    const auto table = CountCoverage({49, 6, masks, pool});
    ASSERT_TRUE(table.has_value());
    std::int64_t fiveDrawn = 0, atLeastFour = 0, five = 0, sixDrawn = 0, sixAtLeastFive = 0;
    for (int best = 0; best <= 6; ++best) {
        // Count(p, best) reads the cell for drawings with p pool numbers and that best ticket.
        fiveDrawn += table->Count(5, best);
        atLeastFour += best >= 4 ? table->Count(5, best) : 0;
        five += best >= 5 ? table->Count(5, best) : 0;
        sixDrawn += table->Count(6, best);
        sixAtLeastFive += best >= 5 ? table->Count(6, best) : 0;
    }
    EXPECT_EQ(fiveDrawn, 792 * 37);  // C(12, 5) ways in the pool, one of 37 numbers outside
    // Every drawing with 5 pool numbers puts at least 4 on some ticket.
    EXPECT_EQ(atLeastFour, fiveDrawn);
    EXPECT_EQ(sixAtLeastFive, sixDrawn);  // the wheel's own promise: 6 drawn, 5 on a ticket
    // Five on one ticket exactly when the five drawn pool numbers are five of one ticket.
    EXPECT_EQ(five, static_cast<std::int64_t>(fiveOnOneTicket.size()) * 37);
    // five out of fiveDrawn, in thousandths, gives the 28.7 % of the sentence.
    EXPECT_EQ(std::lround(1000.0 * static_cast<double>(five) / static_cast<double>(fiveDrawn)), 287);
}

}  // namespace
}  // namespace tesseron
