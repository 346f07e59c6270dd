#pragma once
// Making a wheel for any numbers, and testing and repairing a ticket set: the program's face
// of the covering search. A wheel over the player's numbers keeps "T if P" when every P of
// the numbers that could be drawn meet some ticket in at least T of them; key numbers sit on
// every ticket. Every result handed back has passed the exact check (`CheckWheelCoverage`).

#include "combos/core/WheelCoverage.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace tesseron {

using WheelTickets = std::vector<std::vector<int>>;  // each ticket ascending, player's numbers

enum class WheelJobProblem {
    kBadNumbers,    // fewer than two numbers, a number below 1 or given twice
    kBadGuarantee,  // T > P, T > K, P > count of numbers, K > count of numbers, T < 1
    kBadKeys,       // a key number not among the numbers, or more keys than K
    kBadTickets,    // repair: a ticket of another size than the rest, or an empty set
    kTooLarge,      // more P-subsets or candidate tickets than the search may hold
};

struct WheelJobError {
    WheelJobProblem problem;
    std::string message;  // one sentence naming what is wrong, for standard error or a box
};

struct WheelJob {
    std::vector<int> numbers;  // distinct, any order
    int ticketSize = 6;        // K
    int guaranteed = 4;        // T
    int drawnAmong = 5;        // P
    std::vector<int> keys;     // on every ticket; among the numbers, at most K of them
    // A cover to start from (a shipped matrix mapped onto the numbers); empty for none.
    WheelTickets start;
    std::chrono::milliseconds budget{10'000};
};

struct RepairJob {
    std::vector<int> numbers;
    int guaranteed = 4;
    int drawnAmong = 5;
    WheelTickets tickets;  // kept first and unchanged; added tickets have their size
    std::chrono::milliseconds budget{10'000};
};

// Told whenever the best verified cover shrinks, and now and then while the search runs;
// called on the searching thread.
struct WheelSearchState {
    std::size_t bestTickets = 0;  // 0 until the first cover is found
    std::chrono::milliseconds elapsed{0};
};
using WheelSearchProgress = std::function<void(const WheelSearchState&)>;

struct MadeWheel {
    WheelTickets tickets;    // sorted; verified
    bool stopped = false;    // the stop flag ended the search before its budget
    bool fromStart = false;  // the search began from `WheelJob::start`
};

struct RepairedWheel {
    WheelTickets tickets;  // the given tickets in their order, then the added ones
    std::size_t added = 0;
    WheelCoverageReport before;  // the given tickets' own check
    bool stopped = false;
};

// The limits of a job, so that the search stays within about a gigabyte and its first cover
// comes within seconds on a desktop. The counts are those of the search proper: with key
// numbers, of the other numbers and of what the keys leave to guarantee.
inline constexpr int kMostWheelNumbers = 64;
inline constexpr int kMostWheelTicketSize = 8;  // K
inline constexpr int kMostWheelDrawnAmong = 9;  // P
// P-subsets the search keeps a count for.
inline constexpr std::uint64_t kMostWheelSubsets = 3'000'000;
// P-subsets times the T-subsets of each: the index from a T-subset to the P-subsets holding
// it, four bytes an entry.
inline constexpr std::uint64_t kMostWheelIndexEntries = 40'000'000;
// Tickets: the least count any wheel of the job must have (each ticket meets only so many
// P-subsets in T numbers), and the tickets a repair starts from.
inline constexpr std::uint64_t kMostWheelTickets = 50'000;
inline constexpr std::uint64_t kMostRepairTickets = 100'000;
// The exact check of the whole tickets, as subset tests (a second or two).
inline constexpr std::uint64_t kMostWheelCheckWork = 400'000'000;

// The refusals, at once and without searching (exit status 2 on the command line).
std::expected<void, WheelJobError> CheckWheelJob(const WheelJob& job);
std::expected<void, WheelJobError> CheckRepairJob(const RepairJob& job);

// Searches until the budget is spent or `stop` is set; a stopped search still returns the
// best verified cover found (a greedy cover is always reached first).
std::expected<MadeWheel, WheelJobError> MakeWheel(const WheelJob& job, const std::atomic<bool>& stop,
                                                  const WheelSearchProgress& progress = {});

// Adds as few tickets as it finds within the budget so that the set keeps "T if P".
std::expected<RepairedWheel, WheelJobError> RepairWheel(const RepairJob& job, const std::atomic<bool>& stop,
                                                        const WheelSearchProgress& progress = {});

}  // namespace tesseron
