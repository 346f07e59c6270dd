/*
 * Reads and writes numbers in the form that typed and stored texts hold them. LeadingValue scans
 * the longest numeric prefix by hand, and RoundHalfEven turns that into a clamped 64-bit whole.
 * ClampedWhole then narrows the result, so LeadingInt16 and LeadingInt32 are that three-step
 * chain. TwoDigit and TrimBlanks are small standalone text helpers.
 */
#include "common/NumberText.h"

#include <cmath>
#include <limits>

namespace tesseron {

double LeadingValue(std::string_view text) {
    std::size_t position = 0;
    // Only space, tab, CR and LF are skipped, so text starting with a form feed or a vertical tab
    // reads as 0.
    while (position < text.size() &&
           (text[position] == ' ' || text[position] == '\t' || text[position] == '\r' || text[position] == '\n')) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    double value = 0.0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        value = value * 10.0 + (text[position] - '0');
        ++position;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        double scale = 0.1;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
            // Each fraction digit adds the digit times a tenth that shrinks per place: "2.75"
            // gives 2 + 0.7 + 0.05.
            value += (text[position] - '0') * scale;
            scale /= 10.0;
            ++position;
        }
    }
    return negative ? -value : value;
}

std::int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    // The ±9e18 bound keeps the cast inside the int64 range, where converting a larger double
    // would be undefined; NaN and infinities give 0 above.
    constexpr double limit = 9.0e18;
    if (value > limit) return static_cast<std::int64_t>(limit);
    if (value < -limit) return static_cast<std::int64_t>(-limit);
    return static_cast<std::int64_t>(std::nearbyint(value));  // default rounding mode: to even
}

namespace {
template <typename Integer>
Integer ClampedWhole(std::string_view text) {
    const std::int64_t whole = RoundHalfEven(LeadingValue(text));
    // Wholes outside the type stick at its bounds: "99999" gives 32767 for 16 bits, while "-2.5"
    // rounds to -2.
    if (whole > std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
    if (whole < std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(whole);
}
}  // namespace

std::int16_t LeadingInt16(std::string_view text) { return ClampedWhole<std::int16_t>(text); }
std::int32_t LeadingInt32(std::string_view text) { return ClampedWhole<std::int32_t>(text); }

std::string TwoDigit(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace tesseron
