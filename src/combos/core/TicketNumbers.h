#pragma once
// One row of the combination list: the numbers at positions 1..8 of a ticket, position k at
// index k - 1. Positions a row does not fill hold 0, as a freshly dimensioned list did.

#include <array>
#include <cstdint>

namespace tesseron {

inline constexpr int kMaxTicketNumbers = 8;

using TicketNumbers = std::array<std::int16_t, kMaxTicketNumbers>;

}  // namespace tesseron
