#pragma once
// Sending the wheel's tickets to the combination list: the lines of List1 read back into
// explicit rows of numbers, as the combination list's RawList stores them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesseron {

// A RawList row holds at most this many numbers; any further number on a line is dropped.
inline constexpr std::size_t kHandOverRowWidth = 7;

// One row per line, up to the first empty line. A line keeps what follows its first ")"
// and what precedes its first "+" (each trimmed of blanks), then splits at single blanks;
// every item is read by its leading decimal value. "(12) 01 05 09 13 20 33" -> 1 5 9 13 20 33.
std::vector<std::vector<std::int16_t>> HandOverRows(std::span<const std::string> lines);

// Whether the lines may go to the combination list of a game of `match` numbers a ticket:
// at least one row, and every row (as HandOverRows reads it) holding exactly `match` numbers.
// A 6-number matrix handed to a 7-number game would otherwise fill the seventh place with 0.
bool HandOverFitsTicketSize(std::span<const std::string> lines, int match);

}  // namespace tesseron
