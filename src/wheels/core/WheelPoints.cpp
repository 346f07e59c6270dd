/*
 * Maps a wheel job onto a design on the non-key numbers and converts between blocks of point
 * indices and whole tickets. MapWheelPoints splits the keys from the others and derives the
 * reduced parameters. Blocks turns given tickets into blocks to start from, and Tickets turns a
 * searched design back. CheckedWholeTickets runs the exact check on the result, and LeastBlocks
 * bounds any design's size from below.
 */
#include "wheels/core/WheelPoints.h"

#include "wheels/core/Subsets.h"

#include <algorithm>

namespace tesseron::wheels {

std::uint64_t LeastBlocks(const DesignParameters& parameters) {
    const auto& [n, k, p, t] = parameters;
    const std::uint64_t subsets = Binomial(n, p);
    std::uint64_t reach = 0;
    // Counts the p-subsets one block meets in at least t points: inBlock of its k points and the
    // rest outside it.
    for (int inBlock = t; inBlock <= std::min(k, p); ++inBlock) {
        reach += Binomial(k, inBlock) * Binomial(n - k, p - inBlock);
    }
    // The result is the ceiling of C(n, p) / reach. For n = 7, k = 3, p = 3, t = 2: reach = 3·4 +
    // 1 = 13 and C(7, 3) = 35, so at least 3 blocks. When reach is 0, C(n, p) is returned.
    return reach == 0 ? subsets : (subsets + reach - 1) / reach;
}

WheelPoints MapWheelPoints(std::span<const int> numbers, std::span<const int> keys, int ticketSize, int drawnAmong,
                           int guaranteed) {
    WheelPoints points;
    points.keys.assign(keys.begin(), keys.end());
    std::sort(points.keys.begin(), points.keys.end());
    for (int number : numbers) {
        if (!std::binary_search(points.keys.begin(), points.keys.end(), number)) points.others.push_back(number);
    }
    std::sort(points.others.begin(), points.others.end());
    points.ticketSize = ticketSize;
    points.drawnAmong = drawnAmong;
    points.guaranteed = guaranteed;
    const int others = static_cast<int>(points.others.size());
    const int free = ticketSize - static_cast<int>(points.keys.size());
    // Example: 10 numbers, 2 keys, K = 6, P = 9, T = 5. This gives 8 others and 4 free places. A
    // drawn set holds at least 1 key, so the design is (8, 4, 8, 4), which is neither keys alone
    // nor impossible.
    const int leastKeys = std::max(0, drawnAmong - others);
    const int stillGuaranteed = guaranteed - leastKeys;
    points.design = DesignParameters{others, free, drawnAmong - leastKeys, stillGuaranteed};
    points.keysAlone = stillGuaranteed <= 0;
    // Impossible only when more remains to guarantee than the free places can hold.
    points.impossible = !points.keysAlone && stillGuaranteed > free;
    return points;
}

WheelTickets WheelPoints::Tickets(const Design& blocks) const {
    WheelTickets tickets;
    tickets.reserve(blocks.size());
    for (const Block& block : blocks) {
        std::vector<int> ticket = keys;
        // Block points are indices into others, and the keys are prepended before sorting.
        for (int point : block) ticket.push_back(others[static_cast<std::size_t>(point)]);
        std::sort(ticket.begin(), ticket.end());
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

std::optional<Design> WheelPoints::Blocks(std::span<const std::vector<int>> tickets) const {
    Design blocks;
    blocks.reserve(tickets.size());
    for (const std::vector<int>& ticket : tickets) {
        if (static_cast<int>(ticket.size()) != ticketSize) return std::nullopt;
        std::vector<int> sorted = ticket;
        std::sort(sorted.begin(), sorted.end());
        // A ticket that repeats a number is rejected.
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
        Block block;
        std::size_t keysHeld = 0;
        for (int number : sorted) {
            if (std::binary_search(keys.begin(), keys.end(), number)) {
                ++keysHeld;
                continue;
            }
            const auto found = std::lower_bound(others.begin(), others.end(), number);
            // A number that is neither a key nor one of the others rejects the whole set.
            if (found == others.end() || *found != number) return std::nullopt;
            block.push_back(static_cast<int>(found - others.begin()));
        }
        // Every key must be on the ticket. With the size test this leaves exactly K minus the
        // number of keys points per block.
        if (keysHeld != keys.size()) return std::nullopt;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::expected<WheelTickets, WheelJobError> CheckedWholeTickets(std::span<const int> numbers, WheelTickets tickets,
                                                               int drawnAmong, int guaranteed) {
    const auto report = CheckWheelCoverage(numbers, tickets, drawnAmong, guaranteed, 0);
    // Both a failed check and a check that runs but does not hold give the same error.
    if (!report || !report->Holds()) {
        return std::unexpected(
            WheelJobError{WheelJobProblem::kTooLarge, "The wheel found failed its final check, so none is given."});
    }
    return tickets;
}

}  // namespace tesseron::wheels
