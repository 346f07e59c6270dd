#pragma once
// What a set of tickets guarantees: over every possible drawing of `match` numbers out of
// 1..from, how many drawn numbers fall in the player's pool (p) and the most drawn numbers on
// one ticket (best), counted per (p, best).
//
// A drawing's best is at least k exactly when it holds k numbers of one ticket. For k >= 4
// few drawings do, so each ticket marks the drawings it can reach with k of its numbers (its
// k-subsets, each completed in every way) in a table indexed by the drawing's rank. Below 4
// the sets are small enough to ask of every drawing at once: the numbers that share a ticket
// with a pair (one mask per pair), with a number (one mask per number), and the union of all
// tickets. Every drawing is then settled by a few mask operations, never by visiting tickets.

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <vector>

namespace tesseron {

// Bit n stands for number n (1..from); from is at most 63.
using NumberMask = std::uint64_t;

// The largest job: the drawings of the game (a table byte each), and the drawings all tickets
// together reach with four or more numbers (the marking work).
inline constexpr std::int64_t kLargestCoverageDrawings = 60'000'000;
inline constexpr std::int64_t kLargestCoverageReach = 2'000'000'000;

struct CoverageRequest {
    int from = 49;
    int match = 6;
    std::span<const NumberMask> tickets;  // each a set of numbers of 1..from
    NumberMask pool = 0;
};

struct CoverageTable {
    int match = 0;
    std::vector<std::int64_t> counts;  // (match + 1) * (match + 1), at p * (match + 1) + best
    std::int64_t total = 0;            // C(from, match)
    std::int64_t Count(int p, int best) const { return counts[static_cast<std::size_t>(p * (match + 1) + best)]; }
};

enum class CoverageFailure { TooLarge, Cancelled };

struct CoverageControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::int64_t done, std::int64_t total)> progress;  // drawings settled
};

// The drawings the tickets reach with four or more numbers, summed over tickets (the work of
// the marking step), for the limit.
std::int64_t CoverageReachWork(const CoverageRequest& request);

std::expected<CoverageTable, CoverageFailure> CountCoverage(const CoverageRequest& request,
                                                            const CoverageControl& control = {});

}  // namespace tesseron
