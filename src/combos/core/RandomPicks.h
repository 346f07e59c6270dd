#pragma once
// The two random pickers: a random set of pad numbers and a list of random tickets. Both
// reseed their source once per call, as each click reseeds from the clock, and take
// distinct numbers by drawing again (DrawDistinct).

#include "common/RandomChoice.h"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace tesseron {

enum class RandomPickProblem {
    kBadPadCount,           // the pad pick asked for 0, fewer, or more numbers than the pool holds
    kTooManyTickets,        // more tickets than the 16-bit ticket numbers can count
    kTicketLargerThanPool,  // match above from: the redrawing could never finish a ticket
};

struct RandomPickError {
    RandomPickProblem problem;
    std::string message;
};

// Ticket numbers in List7 are 16-bit.
inline constexpr int kMaxRandomTickets = 32767;

// CmdRandom: `count` distinct numbers of 1..poolSize in draw order (the order the pad boxes
// are ticked in). Counts below 1 or above the pool are refused.
std::expected<std::vector<std::int16_t>, RandomPickError> RandomPadPick(RandomSource& source, int poolSize, int count);

// CmdJixuan: the lines of List7, "(1) 03 07 15 22 38 41", one per ticket of `ticketSize`
// distinct ascending numbers of 1..poolSize. A count of 0 or less gives no lines.
std::expected<std::vector<std::string>, RandomPickError> RandomTicketLines(RandomSource& source, int poolSize,
                                                                           int ticketSize, int ticketCount);

}  // namespace tesseron
