#include "combos/core/CombinationCount.h"
#include "combos/core/TicketCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

namespace tesseron {
namespace {

// The definition: every drawing against every ticket.
std::vector<std::int64_t> PlainCoverage(int from, int match, const std::vector<NumberMask>& tickets, NumberMask pool) {
    std::vector<std::int64_t> counts(static_cast<std::size_t>((match + 1) * (match + 1)), 0);
    std::vector<int> chosen(static_cast<std::size_t>(match));
    for (int i = 0; i < match; ++i) chosen[static_cast<std::size_t>(i)] = i + 1;
    while (true) {
        NumberMask drawing = 0;
        for (int number : chosen) drawing |= NumberMask{1} << number;
        int best = 0;
        for (NumberMask ticket : tickets) best = std::max(best, std::popcount(drawing & ticket));
        ++counts[static_cast<std::size_t>(std::popcount(drawing & pool) * (match + 1) + best)];
        int position = match - 1;
        while (position >= 0 && chosen[static_cast<std::size_t>(position)] == from - (match - 1 - position)) --position;
        if (position < 0) break;
        ++chosen[static_cast<std::size_t>(position)];
        for (int i = position + 1; i < match; ++i) chosen[static_cast<std::size_t>(i)] = chosen[static_cast<std::size_t>(i - 1)] + 1;
    }
    return counts;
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
        const int from = match + static_cast<int>(random() % (run < 100 ? 10 : 16));
        std::vector<NumberMask> tickets;
        const int count = static_cast<int>(random() % 12);  // none at all now and then
        for (int t = 0; t < count; ++t) tickets.push_back(RandomTicket(random, from, match));
        NumberMask pool = 0;
        if (random() % 2 == 0) {
            for (NumberMask ticket : tickets) pool |= ticket;
        } else {
            pool = RandomTicket(random, from, 1 + static_cast<int>(random() % static_cast<unsigned>(from)));
        }
        const auto table = CountCoverage({from, match, tickets, pool});
        ASSERT_TRUE(table.has_value()) << "run " << run;
        EXPECT_EQ(table->counts, PlainCoverage(from, match, tickets, pool)) << "run " << run << ": " << match << "/" << from;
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
    const auto table = CountCoverage({30, 6, tickets, pool});
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->counts, PlainCoverage(30, 6, tickets, pool));
}

TEST(TicketCoverage, RefusesJobsAboveTheLimitsAndStopsWhenCancelled) {
    const std::vector<NumberMask> tickets{0b1111110};
    EXPECT_EQ(CountCoverage({63, 8, tickets, tickets[0]}).error(), CoverageFailure::TooLarge);  // C(63, 8) drawings
    EXPECT_EQ(CountCoverage({64, 6, tickets, tickets[0]}).error(), CoverageFailure::TooLarge);
    std::vector<NumberMask> many(200'000, 0b1111110);
    EXPECT_EQ(CountCoverage({49, 6, many, many[0]}).error(), CoverageFailure::TooLarge);  // 14,850 marks a ticket
    std::atomic<bool> cancel{true};
    EXPECT_EQ(CountCoverage({49, 6, tickets, tickets[0]}, {&cancel, {}}).error(), CoverageFailure::Cancelled);
}

}  // namespace
}  // namespace tesseron
