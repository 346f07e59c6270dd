// Making and repairing wheels: every result is held against the exact verifier on the whole
// tickets, whatever ended the search.

#include "combos/core/WheelCoverage.h"
#include "wheels/core/GreedyCover.h"
#include "wheels/core/ShippedWheelStart.h"
#include "wheels/core/WheelMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <thread>

namespace tesseron {
namespace {

using namespace std::chrono_literals;

// Inclusive range: Range(1, 10) is the ten numbers 1 to 10, and Range(1, 65) is sixty-five
// numbers.
std::vector<int> Range(int first, int last) {
    std::vector<int> numbers(static_cast<std::size_t>(last - first + 1));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

// Arguments go ticket size, guaranteed, then drawnAmong, so Job(Range(1, 15), 6, 4, 5) means 15
// numbers, tickets of 6, and 4 if 5 are drawn. There are no keys and a 300 ms budget unless they
// are given.
WheelJob Job(std::vector<int> numbers, int size, int guaranteed, int drawnAmong, std::vector<int> keys = {},
             std::chrono::milliseconds budget = 300ms) {
    WheelJob job;
    job.numbers = std::move(numbers);
    job.ticketSize = size;
    job.guaranteed = guaranteed;
    job.drawnAmong = drawnAmong;
    job.keys = std::move(keys);
    job.budget = budget;
    return job;
}

// The exact check, on the tickets as handed back; also that each ticket is K distinct
// numbers among the job's.
void ExpectHolds(const std::vector<int>& numbers, const WheelTickets& tickets, int size, int drawnAmong,
                 int guaranteed) {
    // An empty wheel fails here, before any coverage check.
    ASSERT_FALSE(tickets.empty());
    for (const auto& ticket : tickets) {
        ASSERT_EQ(static_cast<int>(ticket.size()), size);
        std::vector<int> sorted = ticket;
        // A sorted copy puts repeats side by side, so adjacent_find finds any number that appears
        // twice in the ticket.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (int number : ticket) EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end());
    }
    // Coverage is judged on the job's own numbers, so the tickets' actual values are what gets
    // checked.
    const auto report = CheckWheelCoverage(numbers, tickets, drawnAmong, guaranteed, 1);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->Holds()) << report->holeCount << " holes";
}

std::filesystem::path ShippedInc() {
    const char* resources = std::getenv("TESSERON_RESOURCES");
    // Falls back to a relative resources folder when TESSERON_RESOURCES is unset, which makes the
    // test depend on the working directory.
    return std::filesystem::path(resources ? resources : "resources") / "inc";
}

// Each bad job must be refused with the same problem by both CheckWheelJob and MakeWheel, and
// CheckWheelJob must also give a message.
TEST(WheelMakerTest, RefusesWhatCannotBeAskedOrIsTooLarge) {
    struct Case {
        const char* what;
        WheelJob job;
        WheelJobProblem problem;
    };
    // Numbers must be positive and distinct, and 0 < T <= min(P, K) with P and K within the count.
    // Keys must be distinct, among the numbers, no more than K, and must leave room to meet the
    // guarantee.
    const std::vector<Case> cases{
        {"one number", Job({5}, 1, 1, 1), WheelJobProblem::kBadNumbers},
        {"a zero", Job({0, 1, 2, 3, 4, 5, 6}, 6, 3, 3), WheelJobProblem::kBadNumbers},
        {"a repeat", Job({1, 2, 3, 3, 4, 5, 6}, 6, 3, 3), WheelJobProblem::kBadNumbers},
        {"T > P", Job(Range(1, 10), 6, 5, 4), WheelJobProblem::kBadGuarantee},
        {"T > K", Job(Range(1, 10), 4, 5, 5), WheelJobProblem::kBadGuarantee},
        {"P > count", Job(Range(1, 6), 5, 4, 7), WheelJobProblem::kBadGuarantee},
        {"K > count", Job(Range(1, 6), 7, 3, 3), WheelJobProblem::kBadGuarantee},
        {"T = 0", Job(Range(1, 10), 6, 0, 3), WheelJobProblem::kBadGuarantee},
        {"key not among", Job(Range(1, 10), 6, 3, 3, {11}), WheelJobProblem::kBadKeys},
        {"key twice", Job(Range(1, 10), 6, 3, 3, {2, 2}), WheelJobProblem::kBadKeys},
        {"more keys than K", Job(Range(1, 10), 4, 3, 3, {1, 2, 3, 4, 5}), WheelJobProblem::kBadKeys},
        // Three keys leave two places: a drawn 4 of the others can never meet a ticket in 4.
        {"keys leave too little", Job(Range(1, 10), 5, 4, 4, {1, 2, 3}), WheelJobProblem::kBadKeys},
        {"K over the search", Job(Range(1, 12), 9, 3, 3), WheelJobProblem::kTooLarge},
        {"P over the search", Job(Range(1, 12), 6, 3, 10), WheelJobProblem::kTooLarge},
        {"more than 64 numbers", Job(Range(1, 65), 6, 3, 3), WheelJobProblem::kTooLarge},
        {"too many P-subsets", Job(Range(1, 49), 6, 6, 6), WheelJobProblem::kTooLarge},
        {"too many tickets", Job(Range(1, 40), 6, 5, 5), WheelJobProblem::kTooLarge},
    };
    // The flag is never set, so any refusal comes from the job itself.
    const std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto checked = CheckWheelJob(c.job);
        ASSERT_FALSE(checked.has_value());
        EXPECT_EQ(checked.error().problem, c.problem);
        EXPECT_FALSE(checked.error().message.empty());
        const auto made = MakeWheel(c.job, stop);
        ASSERT_FALSE(made.has_value());
        EXPECT_EQ(made.error().problem, c.problem);
    }
    // The limits name themselves in the message.
    EXPECT_NE(CheckWheelJob(Job(Range(1, 49), 6, 6, 6)).error().message.find("3,000,000"), std::string::npos);
}

// For each valid job the wheel must pass the exact check, be sorted within and among its tickets,
// and carry every key on every ticket.
TEST(WheelMakerTest, EveryWheelKeepsItsGuaranteeAndItsKeys) {
    struct Case {
        const char* what;
        WheelJob job;
    };
    const std::vector<Case> cases{
        {"15 numbers, 6, 4 if 5", Job(Range(1, 15), 6, 4, 5)},
        {"scattered numbers, 5, 3 if 3", Job({3, 8, 11, 17, 22, 29, 30, 35, 41, 44}, 5, 3, 3)},
        {"12 numbers, 7, 5 if 6", Job(Range(1, 12), 7, 5, 6)},
        {"18 numbers, 6, 3 if 6", Job(Range(1, 18), 6, 3, 6)},
        {"two keys, 14 numbers, 6, 4 if 5", Job(Range(1, 14), 6, 4, 5, {3, 9})},
        {"one key, 10 numbers, 5, 4 if 4", Job(Range(1, 10), 5, 4, 4, {10})},
        // Seven numbers, four keys: a drawn 6 holds at least three keys, so one ticket does.
        {"keys alone", Job(Range(1, 7), 5, 3, 6, {1, 2, 3, 4})},
        // Eight numbers, P = 7: at least two of the three keys are drawn, and the others still
        // need 2 of the other 5 on a ticket.
        {"keys take part of the guarantee", Job(Range(1, 8), 5, 4, 7, {1, 2, 3})},
        {"every ticket needed", Job(Range(1, 7), 6, 6, 6)},
    };
    const std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto made = MakeWheel(c.job, stop);
        ASSERT_TRUE(made.has_value()) << made.error().message;
        ExpectHolds(c.job.numbers, made->tickets, c.job.ticketSize, c.job.drawnAmong, c.job.guaranteed);
        // Tickets are compared as vectors, in lexicographic order.
        EXPECT_TRUE(std::is_sorted(made->tickets.begin(), made->tickets.end()));
        for (const auto& ticket : made->tickets) EXPECT_TRUE(std::is_sorted(ticket.begin(), ticket.end()));
        for (const auto& ticket : made->tickets) {
            for (int key : c.job.keys) EXPECT_NE(std::find(ticket.begin(), ticket.end(), key), ticket.end());
        }
        // With stop never set and no start given, the result reports neither a stop nor a start it
        // began from.
        EXPECT_FALSE(made->stopped);
        EXPECT_FALSE(made->fromStart);
    }
}

TEST(WheelMakerTest, AStoppedSearchStillHandsBackACheckedWheel) {
    // Stopped before it starts: the pruned greedy cover.
    const std::atomic<bool> stopped{true};
    // A one-minute budget, so within the test only the stop flag can end the searches below.
    const WheelJob job = Job(Range(1, 20), 6, 4, 6, {}, 60'000ms);
    // Stop is already set, yet the result must be a complete, checked wheel; it also serves below
    // as the ceiling for the interrupted run.
    const auto atOnce = MakeWheel(job, stopped);
    ASSERT_TRUE(atOnce.has_value());
    EXPECT_TRUE(atOnce->stopped);
    ExpectHolds(job.numbers, atOnce->tickets, 6, 6, 4);

    // Stopped from another thread while the descent runs, with a minute of budget left: the
    // search ends promptly, and the progress told only shrinking counts, the last one the result.
    std::atomic<bool> stop{false};
    std::vector<std::size_t> told;
    const auto started = std::chrono::steady_clock::now();
    // Sets the atomic flag from a second thread after 1.5 s.
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(1500ms);
        stop.store(true);
    });
    // Records each positive best count reported; reports of zero are ignored.
    const auto made = MakeWheel(job, stop, [&told](const WheelSearchState& state) {
        if (state.bestTickets > 0) told.push_back(state.bestTickets);
    });
    const auto took = std::chrono::steady_clock::now() - started;
    // Joined before the ASSERTs: returning early with a joinable std::thread would call
    // std::terminate.
    stopper.join();
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(made->stopped);
    EXPECT_LT(took, 5s);  // 1.5 s, plus a loaded machine's slack
    ExpectHolds(job.numbers, made->tickets, 6, 6, 4);
    ASSERT_FALSE(told.empty());
    // is_sorted on the reversed sequence means the counts told never grow; equal repeats are
    // allowed.
    EXPECT_TRUE(std::is_sorted(told.rbegin(), told.rend()));
    EXPECT_EQ(told.back(), made->tickets.size());
    // The interrupted search may only improve on the wheel stopped at once.
    EXPECT_LE(made->tickets.size(), atOnce->tickets.size());
}

TEST(WheelMakerTest, StartsFromTheShippedMatrixWhereTheJobIsAListItem) {
    // 15 numbers, 6, 4 if 5 is item 15 of the 6-5-4 list; a player's numbers in any order.
    WheelJob job = Job({44, 2, 9, 13, 17, 21, 24, 27, 30, 33, 36, 39, 42, 5, 47}, 6, 4, 5);
    const auto item = MatchingWheelItem(job);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->FileName(), "s-15-5-4.dat");
    // The first folder does not exist, so the lookup must move on to the shipped one.
    const std::vector<std::filesystem::path> folders{std::filesystem::path("/nonexistent/inc"), ShippedInc()};
    const auto start = ShippedWheelStart(job, folders);
    ASSERT_TRUE(start.has_value());
    // The shipped start must already be in the job's own numbers, since ExpectHolds checks that
    // each number is among them.
    ExpectHolds(job.numbers, *start, 6, 5, 4);
    job.start = *start;
    const std::atomic<bool> stop{false};
    const auto made = MakeWheel(job, stop);
    ASSERT_TRUE(made.has_value());
    // fromStart reports that the search began from job.start.
    EXPECT_TRUE(made->fromStart);
    // Starting from the shipped matrix, the result is never larger than it.
    EXPECT_LE(made->tickets.size(), start->size());
    ExpectHolds(job.numbers, made->tickets, 6, 5, 4);

    // Keys, another count or another guarantee match no item; a start that does not fit the
    // numbers is left aside and the search starts on its own.
    EXPECT_FALSE(MatchingWheelItem(Job(job.numbers, 6, 4, 5, {2})).has_value());
    // Forty numbers with the same 6, 4 if 5 match no item.
    EXPECT_FALSE(MatchingWheelItem(Job(Range(1, 40), 6, 4, 5)).has_value());
    EXPECT_FALSE(MatchingWheelItem(Job(job.numbers, 6, 3, 5)).has_value());
    // 99 is not among the job's numbers, so this start no longer fits and must be set aside.
    job.start.front().front() = 99;
    const auto aside = MakeWheel(job, stop);
    ASSERT_TRUE(aside.has_value());
    EXPECT_FALSE(aside->fromStart);
    ExpectHolds(job.numbers, aside->tickets, 6, 5, 4);
}

// Off the lists no shipped start applies. With a 1 s budget, the result must be no larger than one
// greedy cover from seed 7.
TEST(WheelMakerTest, NeverWorseThanAPlainGreedyCoverOffTheLists) {
    struct Case {
        int count, size, guaranteed, drawnAmong;
    };
    for (const Case c : {Case{16, 5, 3, 4}, Case{14, 6, 4, 6}, Case{13, 7, 5, 5}, Case{22, 6, 3, 3}}) {
        SCOPED_TRACE(std::to_string(c.count) + "-" + std::to_string(c.size) + "-" + std::to_string(c.guaranteed) +
                     " if " + std::to_string(c.drawnAmong));
        // DesignParameters take count, ticket size, drawnAmong and guaranteed in that order,
        // unlike Job.
        const wheels::DesignParameters parameters{c.count, c.size, c.drawnAmong, c.guaranteed};
        wheels::Random random(7);
        const std::size_t greedy = wheels::GreedyCover(parameters, {}, random).size();
        const std::atomic<bool> stop{false};
        const auto made = MakeWheel(Job(Range(1, c.count), c.size, c.guaranteed, c.drawnAmong, {}, 1000ms), stop);
        ASSERT_TRUE(made.has_value());
        EXPECT_LE(made->tickets.size(), greedy);
        ExpectHolds(Range(1, c.count), made->tickets, c.size, c.drawnAmong, c.guaranteed);
    }
}

// No ticket size is passed; the refusal cases below judge T against the given tickets' length. The
// budget is fixed at 500 ms.
RepairJob Repair(std::vector<int> numbers, int guaranteed, int drawnAmong, WheelTickets tickets) {
    RepairJob job;
    job.numbers = std::move(numbers);
    job.guaranteed = guaranteed;
    job.drawnAmong = drawnAmong;
    job.tickets = std::move(tickets);
    job.budget = 500ms;
    return job;
}

TEST(WheelRepairTest, KeepsTheGivenTicketsFirstInTheirOrderAndAddsWhatIsMissing) {
    // Three tickets over 12 numbers, unsorted within and among themselves, far from 4 if 5.
    const WheelTickets given{{12, 3, 7, 1, 9, 5}, {2, 4, 6, 8, 10, 11}, {1, 2, 3, 4, 5, 6}};
    const RepairJob job = Repair(Range(1, 12), 4, 5, given);
    const std::atomic<bool> stop{false};
    const auto repaired = RepairWheel(job, stop);
    ASSERT_TRUE(repaired.has_value()) << repaired.error().message;
    // before describes the given tickets' coverage: broken, with at least one hole counted and
    // listed.
    EXPECT_FALSE(repaired->before.Holds());
    EXPECT_GT(repaired->before.holeCount, 0u);
    EXPECT_FALSE(repaired->before.firstHoles.empty());
    ASSERT_GT(repaired->tickets.size(), given.size());
    // std::equal runs over the given tickets against the front of the result: the same tickets in
    // the same order.
    EXPECT_TRUE(std::equal(given.begin(), given.end(), repaired->tickets.begin()));
    EXPECT_EQ(repaired->added, repaired->tickets.size() - given.size());
    ExpectHolds(job.numbers, repaired->tickets, 6, 5, 4);

    // Stopped at once: still whole and checked.
    const std::atomic<bool> stopped{true};
    // Stopped at once, the repair still keeps the given tickets first and must hand back a wheel
    // that holds.
    const auto atOnce = RepairWheel(job, stopped);
    ASSERT_TRUE(atOnce.has_value());
    EXPECT_TRUE(atOnce->stopped);
    EXPECT_TRUE(std::equal(given.begin(), given.end(), atOnce->tickets.begin()));
    ExpectHolds(job.numbers, atOnce->tickets, 6, 5, 4);

    // A set that already holds gets nothing added.
    const auto whole = RepairWheel(Repair(Range(1, 12), 4, 5, repaired->tickets), stop);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->added, 0u);
    EXPECT_TRUE(whole->before.Holds());
    EXPECT_EQ(whole->tickets, repaired->tickets);
}

TEST(WheelRepairTest, RefusesTicketsThatDoNotFit) {
    struct Case {
        const char* what;
        RepairJob job;
        WheelJobProblem problem;
    };
    // An empty list, unequal ticket sizes, or a ticket that is empty, repeats a number or holds a
    // foreign one are kBadTickets. The last three cases test the guarantee and the number list.
    const std::vector<Case> cases{
        {"no tickets", Repair(Range(1, 10), 3, 3, {}), WheelJobProblem::kBadTickets},
        {"sizes differ", Repair(Range(1, 10), 3, 3, {{1, 2, 3, 4, 5}, {1, 2, 3, 4}}), WheelJobProblem::kBadTickets},
        {"a number not among", Repair(Range(1, 10), 3, 3, {{1, 2, 3, 4, 11}}), WheelJobProblem::kBadTickets},
        {"a number twice", Repair(Range(1, 10), 3, 3, {{1, 2, 3, 4, 4}}), WheelJobProblem::kBadTickets},
        {"an empty ticket", Repair(Range(1, 10), 3, 3, {{}}), WheelJobProblem::kBadTickets},
        {"T > ticket size", Repair(Range(1, 10), 4, 4, {{1, 2, 3}}), WheelJobProblem::kBadGuarantee},
        {"P > count", Repair(Range(1, 5), 3, 6, {{1, 2, 3}}), WheelJobProblem::kBadGuarantee},
        {"repeated number", Repair({1, 2, 2, 3}, 1, 1, {{1, 2}}), WheelJobProblem::kBadNumbers},
    };
    const std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto repaired = RepairWheel(c.job, stop);
        ASSERT_FALSE(repaired.has_value());
        EXPECT_EQ(repaired.error().problem, c.problem);
    }
}

}  // namespace
}  // namespace tesseron
