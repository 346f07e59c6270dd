#pragma once
// One row of the combination list: the numbers at positions 1..8 of a ticket, position k at
// index k - 1. Positions a row does not fill hold 0, as a freshly dimensioned list did.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace tesseron {

inline constexpr int kMaxTicketNumbers = 8;

using TicketNumbers = std::array<std::int16_t, kMaxTicketNumbers>;

// The first `match` of `numbers` at positions 1..match; positions they do not reach read 0,
// as a drawing stored with fewer numbers than its game draws.
inline TicketNumbers FirstPositions(std::span<const std::int16_t> numbers, int match) {
    TicketNumbers positions{};
    const std::size_t count =
        std::min({numbers.size(), positions.size(), static_cast<std::size_t>(std::max(match, 0))});
    std::copy_n(numbers.begin(), count, positions.begin());
    return positions;
}

}  // namespace tesseron
