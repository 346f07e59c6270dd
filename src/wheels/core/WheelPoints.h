#pragma once
// A job seen as a design on points 0..n-1. Without keys the points are the numbers in
// ascending order. With keys every ticket is the keys plus K - keys of the other numbers,
// and the search runs on those others alone: a drawn P-set holding j keys needs the rest of
// its numbers to meet a ticket's others in T - j. The P-sets with the fewest keys ask the
// most (covering every P-subset in T covers every (P-1)-subset in T-1), and with m others
// a drawn set holds at least max(0, P - m) keys, so the others need L(m, K - keys, P - j,
// T - j) for that least j. When T - j <= 0 one ticket of the keys already keeps the promise.

#include "wheels/core/Design.h"
#include "wheels/core/WheelMaker.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <vector>

namespace tesseron::wheels {

struct WheelPoints {
    std::vector<int> keys;    // ascending
    std::vector<int> others;  // ascending; point i stands for others[i]
    int ticketSize = 0;       // K of the whole tickets
    int drawnAmong = 0;       // P of the whole tickets
    int guaranteed = 0;       // T of the whole tickets
    DesignParameters design{0, 0, 0, 0};
    // T - j <= 0: any ticket holding the keys keeps the promise.
    bool keysAlone = false;
    // T - j > K - keys: no ticket can keep it.
    bool impossible = false;

    // Whole tickets, ascending, in the order of the blocks.
    WheelTickets Tickets(const Design& blocks) const;
    // Each ticket as a block, when every ticket has K distinct numbers among the numbers and
    // holds every key; nullopt otherwise.
    std::optional<Design> Blocks(std::span<const std::vector<int>> tickets) const;
};

// The exact check of whole tickets over all the numbers; the tickets when they hold, an
// error otherwise (the search verified its cover on the points, so failing here is a fault
// of the mapping, and nothing unchecked is handed back).
std::expected<WheelTickets, WheelJobError> CheckedWholeTickets(std::span<const int> numbers, WheelTickets tickets,
                                                               int drawnAmong, int guaranteed);

// No design has fewer blocks: a block meets only so many p-subsets in t points.
std::uint64_t LeastBlocks(const DesignParameters& parameters);

WheelPoints MapWheelPoints(std::span<const int> numbers, std::span<const int> keys, int ticketSize, int drawnAmong,
                           int guaranteed);

}  // namespace tesseron::wheels
