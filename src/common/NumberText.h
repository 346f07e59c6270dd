#pragma once
// How the program reads numbers out of text and writes them back.
//
// Every box, stored value and file item is read by its leading decimal value, the way the
// original desktop platform read numbers: leading blanks are skipped, then an optional sign,
// digits and one decimal point; anything after that is ignored and text without digits is 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesseron {

// "12abc" -> 12, " 7" -> 7, "" -> 0, "2.5" -> 2.5, "-3x" -> -3, "abc" -> 0.
double LeadingValue(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4),
// as the platform's integer conversions did.
std::int64_t RoundHalfEven(double value);

// LeadingValue converted to a whole number with halves to even, clamped to the 16-bit range
// the program's numbers live in, so that a typed "99999" cannot wrap around.
std::int16_t LeadingInt16(std::string_view text);
std::int32_t LeadingInt32(std::string_view text);

// Two-digit form of the ticket and drawing texts: 3 -> "03", 45 -> "45", 123 -> "123", -5 -> "-05".
std::string TwoDigit(std::int64_t value);

// Blanks (U+0020) removed at both ends; other white space is kept, as the platform's Trim did.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tesseron
