#pragma once
// The text forms the wheel maker's windows read and write: the numbers a player types
// ("03 07 11", "3,7,11"), the result lines "(1) 03 07 11 15" as the wheel tab lists them,
// and the tickets of a ticket file read back from its lines.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

// The largest number a player may type: far above any game's pool, below what a ticket
// line's two digits were ever meant to hold.
inline constexpr int kLargestTypedNumber = 99;

// Items separated by blanks, commas or semicolons, each a whole number 1..99. The first item
// that is not (a letter, a zero, a number too large) comes back as the error, as typed.
// Repeats are kept: the caller decides whether they are allowed.
std::expected<std::vector<int>, std::string> ParseTypedNumbers(std::string_view text);

// "01 05 09": the numbers in two digits, one blank between.
std::string NumbersText(const std::vector<int>& numbers);

// One line per ticket, "(1) 01 05 09 13", numbered from 1 in the given order.
std::vector<std::string> NumberedTicketLines(const std::vector<std::vector<int>>& tickets);

// The tickets of a ticket file or list: per line, what follows the first ")" and precedes the
// first "+", split at blanks into leading decimal values. Blank lines are passed over, a CR
// before the line end is dropped, and every number of a line is kept.
std::vector<std::vector<int>> TicketsFromText(std::string_view text);

// The numbers the tickets hold, ascending, each once (the numbers a set of tickets wheels).
std::vector<int> NumbersOfTickets(const std::vector<std::vector<int>>& tickets);

}  // namespace tesseron
