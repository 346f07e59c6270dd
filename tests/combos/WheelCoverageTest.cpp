/*
 * Tests CheckWheelCoverage, which checks whether a wheel of tickets on a set of numbers puts at
 * least b on one ticket whenever a of those numbers are drawn. The report counts the a-subsets and
 * the holes, which are subsets that no ticket meets in b numbers. It also lists the first holes in
 * lexicographic order of the sorted numbers. A slow definition checks it on known designs and on
 * random wheels. Other tests cover refused guarantees, jobs refused as too large before any work,
 * progress reports, and a stop flag that ends the check with no report.
 */
#include "combos/core/WheelCoverage.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <atomic>
#include <random>

namespace tesseron {
namespace {

using Tickets = std::vector<std::vector<int>>;

// The definition itself, slowly: every a-subset against every ticket.
WheelCoverageReport NaiveCoverage(std::vector<int> numbers, const Tickets& tickets, int a, int b,
                                  std::size_t holesToList) {
    // Sorting lists holes in ascending number order, whatever order the wheel came in.
    std::sort(numbers.begin(), numbers.end());
    WheelCoverageReport report;
    const int n = static_cast<int>(numbers.size());
    std::vector<bool> chosen(static_cast<std::size_t>(n), false);
    // Setting the first a flags gives the largest arrangement, so prev_permutation walks every
    // a-subset in lexicographic order of positions: for 5 numbers and a = 3 that is 11100, 11010,
    // 11001, 10110 and on to 00111.
    std::fill(chosen.begin(), chosen.begin() + a, true);
    do {
        std::vector<int> subset;
        for (int i = 0; i < n; ++i) {
            if (chosen[static_cast<std::size_t>(i)]) subset.push_back(numbers[static_cast<std::size_t>(i)]);
        }
        ++report.subsetCount;
        bool safe = false;
        for (const auto& ticket : tickets) {
            int common = 0;
            // A ticket number counts once if present at all, so numbers repeated within a ticket
            // add nothing.
            for (int number : subset) common += std::count(ticket.begin(), ticket.end(), number) > 0;
            safe = safe || common >= b;
        }
        if (!safe) {
            ++report.holeCount;
            // Holes beyond holesToList are still counted but not listed.
            if (report.firstHoles.size() < holesToList) report.firstHoles.push_back(subset);
        }
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return report;
}

TEST(WheelCoverageTest, FanoPlaneCoversEveryPairAndLosesThreeWithoutALine) {
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7};
    // Every pair of 1..7 lies on exactly one of these seven lines, so all C(7, 2) = 21 pairs are
    // covered.
    Tickets fano{{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    auto full = CheckWheelCoverage(numbers, fano, 2, 2);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->Holds());
    EXPECT_EQ(full->subsetCount, 21u);

    fano.erase(fano.begin() + 3);  // without {2, 4, 6} its three pairs are holes
    auto broken = CheckWheelCoverage(numbers, fano, 2, 2);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->Holds());
    EXPECT_EQ(broken->holeCount, 3u);
    EXPECT_EQ(broken->firstHoles, (Tickets{{2, 4}, {2, 6}, {4, 6}}));
}

TEST(WheelCoverageTest, HolesAreTheDrawnSetsNoTicketMeetsInBNumbers) {
    // Seven numbers, one ticket of six: of the seven 6-subsets only the ticket itself holds 6,
    // but every one of them meets the ticket in at least 5.
    const std::vector<int> numbers{40, 3, 17, 9, 22, 31, 5};  // any order
    const Tickets one{{3, 5, 9, 17, 22, 31}};
    auto sixOfSix = CheckWheelCoverage(numbers, one, 6, 6, 2);
    ASSERT_TRUE(sixOfSix);
    EXPECT_EQ(sixOfSix->holeCount, 6u);
    // Only two holes are listed because holesToList is 2. With 40 sorted last, the first 6-subset
    // is the ticket itself and the next two are these.
    EXPECT_EQ(sixOfSix->firstHoles, (Tickets{{3, 5, 9, 17, 22, 40}, {3, 5, 9, 17, 31, 40}}));
    auto sixOfFive = CheckWheelCoverage(numbers, one, 6, 5);
    ASSERT_TRUE(sixOfFive);
    EXPECT_TRUE(sixOfFive->Holds());
}

TEST(WheelCoverageTest, NumbersOutsideTheWheelAndShortTicketsCannotHelp) {
    const std::vector<int> numbers{1, 2, 3, 4, 5};
    // The first ticket holds only 1 and 2 of the wheel; the second is too short for b = 3.
    const Tickets tickets{{1, 2, 8, 9, 10}, {3, 4}, {1, 2, 3, 4, 5}};
    auto report = CheckWheelCoverage(numbers, tickets, 3, 3);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->Holds());
    auto without = CheckWheelCoverage(numbers, Tickets(tickets.begin(), tickets.begin() + 2), 3, 3);
    ASSERT_TRUE(without);
    // Without the last ticket, the first meets only 2 wheel numbers and the second has only 2
    // numbers, so all C(5, 3) = 10 triples are holes.
    EXPECT_EQ(without->holeCount, 10u);
}

TEST(WheelCoverageTest, AgreesWithTheDefinitionOnRandomWheels) {
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round) {
        const int n = 6 + static_cast<int>(random() % 7);
        const int b = 2 + static_cast<int>(random() % 3);
        // n runs from 6 to 12, b from 2 to 4, and a from b to b + 2.
        const int a = b + static_cast<int>(random() % 3);
        if (a > n) continue;
        std::vector<int> numbers;
        // The wheel numbers 1, 4, 7, ... leave gaps, so tickets drawn from 1..3n also hold numbers
        // outside the wheel.
        for (int i = 0; i < n; ++i) numbers.push_back(3 * i + 1);
        // The shuffle shows that the order of the input numbers does not change the report.
        std::shuffle(numbers.begin(), numbers.end(), random);
        Tickets tickets;
        const int ticketCount = 1 + static_cast<int>(random() % 8);
        for (int j = 0; j < ticketCount; ++j) {
            std::vector<int> ticket;
            const int size = 3 + static_cast<int>(random() % 5);
            for (int i = 0; i < size; ++i) ticket.push_back(1 + static_cast<int>(random() % (3 * n)));
            tickets.push_back(ticket);  // may repeat numbers or hold ones outside the wheel
        }
        auto fast = CheckWheelCoverage(numbers, tickets, a, b, 4);
        ASSERT_TRUE(fast);
        const WheelCoverageReport slow = NaiveCoverage(numbers, tickets, a, b, 4);
        SCOPED_TRACE(testing::Message() << "n=" << n << " a=" << a << " b=" << b << " round " << round);
        EXPECT_EQ(fast->subsetCount, slow.subsetCount);
        EXPECT_EQ(fast->holeCount, slow.holeCount);
        // Holes must come out in the same order as the definition's, up to 4 of them.
        EXPECT_EQ(fast->firstHoles, slow.firstHoles);
    }
}

TEST(WheelCoverageTest, RefusesGuaranteesThatMakeNoSense) {
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6};
    const Tickets tickets{{1, 2, 3, 4, 5, 6}};
    struct Case {
        std::vector<int> numbers;
        int a, b;
        WheelCoverageProblem problem;
    };
    const Case cases[] = {
        {numbers, 5, 6, WheelCoverageProblem::kBadGuarantee},  // b > a
        {numbers, 7, 3, WheelCoverageProblem::kBadGuarantee},  // a > n
        {numbers, 3, 0, WheelCoverageProblem::kBadGuarantee},  // b = 0
        {{1, 2, 3, 3, 4, 5}, 3, 2, WheelCoverageProblem::kRepeatedNumber},
    };
    for (const Case& c : cases) {
        auto report = CheckWheelCoverage(c.numbers, tickets, c.a, c.b);
        ASSERT_FALSE(report) << c.a << "," << c.b;
        EXPECT_EQ(report.error().problem, c.problem);
        // Every refusal carries a message.
        EXPECT_FALSE(report.error().message.empty());
    }
    std::vector<int> many;
    for (int i = 1; i <= 64; ++i) many.push_back(i);
    // C(64, 32) is about 1.8e18 subsets.
    auto huge = CheckWheelCoverage(many, tickets, 32, 16);
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.error().problem, WheelCoverageProblem::kTooLarge);
}

TEST(WheelCoverageTest, WorkAndMemoryAboveTheLimitsAreRefusedBeforeAnyIsDone) {
    auto range = [](int count) {
        std::vector<int> numbers;
        for (int i = 1; i <= count; ++i) numbers.push_back(i);
        return numbers;
    };
    const Tickets small{{1, 2, 3, 4, 5, 6}};
    const struct {
        std::vector<int> numbers;
        Tickets tickets;
        int a, b;
    } cases[] = {
        {range(33), small, 33, 16},  // one a-subset, 1.17e9 b-subsets: index and walk both too large
        {range(38), small, 12, 6},   // 2.7e9 a-subsets of 924 b-subsets each
        {range(64), small, 32, 16},  // beyond every count
    };
    for (const auto& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        auto report = CheckWheelCoverage(c.numbers, c.tickets, c.a, c.b);
        // Each case gets 2 seconds, which is only possible if the size is judged by counting
        // before any walk.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        ASSERT_FALSE(report) << c.a << "," << c.b;
        EXPECT_EQ(report.error().problem, WheelCoverageProblem::kTooLarge) << c.a << "," << c.b;
        // Size refusals name the limit in their message.
        EXPECT_NE(report.error().message.find("limit"), std::string::npos) << report.error().message;
    }
    EXPECT_GT(WheelCoverageWork(38, 12, 6), kMaxCoverageWork);
    // The work is the a-subset count times the b-subsets of each: C(26, 12) = 9657700 times C(12,
    // 6) = 924.
    EXPECT_EQ(WheelCoverageWork(26, 12, 6), std::uint64_t{9657700} * 924);
}

TEST(WheelCoverageTest, ReportsProgressUpToTheWholeWalk) {
    std::vector<int> numbers;
    for (int i = 1; i <= 24; ++i) numbers.push_back(i);  // C(24, 6) = 134596 a-subsets
    const Tickets tickets{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    std::vector<std::uint64_t> done;
    std::uint64_t total = 0;
    // The callback receives the subsets checked so far and the total; the 10 is holesToList.
    auto report = CheckWheelCoverage(numbers, tickets, 6, 3, 10, [&](std::uint64_t checked, std::uint64_t of) {
        done.push_back(checked);
        total = of;
    });
    ASSERT_TRUE(report);
    ASSERT_GE(done.size(), 2u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(total, report->subsetCount);
    // Reports never go backwards, and the last one is the full subset count.
    EXPECT_EQ(done.back(), report->subsetCount);
}

TEST(WheelCoverageTest, StopFlagEndsTheCheckWithoutAVerdict) {
    std::vector<int> numbers;
    for (int i = 1; i <= 24; ++i) numbers.push_back(i);  // C(24, 6) = 134596 a-subsets
    const Tickets tickets{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};

    // Raised before the call: a check of hundreds of millions of subsets ends at once.
    std::vector<int> many;
    for (int i = 1; i <= 45; ++i) many.push_back(i);
    std::atomic<bool> raised{true};
    auto before = CheckWheelCoverage(many, tickets, 7, 3, 10, {}, &raised);
    ASSERT_FALSE(before);
    // A flag raised beforehand gives kStopped, not a report.
    EXPECT_EQ(before.error().problem, WheelCoverageProblem::kStopped);

    // Raised half-way (from the progress report): the walk goes no further than the next
    // look at the flag, and no partial report comes back.
    std::atomic<bool> stop{false};
    std::uint64_t lastTold = 0;
    auto halfway = CheckWheelCoverage(
        numbers, tickets, 6, 3, 10,
        [&](std::uint64_t checked, std::uint64_t) {
            lastTold = checked;
            // Raising the flag at the first report stops the walk before its end, so the last
            // count told is below the 134596 subsets.
            stop = true;
        },
        &stop);
    ASSERT_FALSE(halfway);
    EXPECT_EQ(halfway.error().problem, WheelCoverageProblem::kStopped);
    EXPECT_LT(lastTold, std::uint64_t{134596});

    // A flag never raised changes nothing.
    std::atomic<bool> lowered{false};
    auto plain = CheckWheelCoverage(numbers, tickets, 6, 3, 10);
    auto watched = CheckWheelCoverage(numbers, tickets, 6, 3, 10, {}, &lowered);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(watched);
    // A flag left lowered gives the same hole count and listed holes as no flag.
    EXPECT_EQ(watched->holeCount, plain->holeCount);
    EXPECT_EQ(watched->firstHoles, plain->firstHoles);
}

}  // namespace
}  // namespace tesseron
