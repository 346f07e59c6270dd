/*
 * Turns the ticket lines of the wheel's list into rows of at most kHandOverRowWidth numbers, and
 * checks beforehand whether those lines suit a game's ticket size. Both functions stop at the
 * first empty line and cut each line the same way, keeping what follows its first ")" and what
 * precedes its first "+". So the check judges the same text the conversion will read.
 */
#include "combos/core/WheelHandOver.h"

#include "common/NumberText.h"

#include <string_view>

namespace tesseron {

std::vector<std::vector<std::int16_t>> HandOverRows(std::span<const std::string> lines) {
    std::vector<std::vector<std::int16_t>> rows;
    for (const std::string& line : lines) {
        // Lines after the first empty one are never read, even if they hold numbers.
        if (line.empty()) break;
        std::string_view rest = line;
        if (const std::size_t close = rest.find(')'); close != std::string_view::npos) {
            rest = TrimBlanks(rest.substr(close + 1));
        }
        if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
            rest = TrimBlanks(rest.substr(0, plus));
        }
        std::vector<std::int16_t> row;
        // Items past the row width are still read over but dropped, so a long line yields a full
        // row rather than a longer one.
        auto keep = [&row](std::string_view item) {
            if (row.size() < kHandOverRowWidth) row.push_back(LeadingInt16(item));
        };
        for (std::size_t blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ')) {
            keep(rest.substr(0, blank));
            rest = TrimBlanks(rest.substr(blank + 1));
        }
        keep(rest);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool HandOverFitsTicketSize(std::span<const std::string> lines, int match) {
    // A size below 1, or one the row cannot hold, can never fit.
    if (match < 1 || static_cast<std::size_t>(match) > kHandOverRowWidth) return false;
    // Counted before the row width cuts a long line short.
    std::vector<std::string> counted;
    for (const std::string& line : lines) {
        if (line.empty()) break;
        counted.push_back(line);
    }
    if (counted.empty()) return false;
    for (const std::string& line : counted) {
        std::string_view rest = line;
        if (const std::size_t close = rest.find(')'); close != std::string_view::npos) rest = rest.substr(close + 1);
        if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) rest = rest.substr(0, plus);
        int items = 0;
        bool inItem = false;
        // Items are counted as runs of non-blank characters, so "02  04 " counts 2 whatever blanks
        // stand between or around them.
        for (const char character : rest) {
            if (character == ' ') {
                inItem = false;
            } else if (!inItem) {
                inItem = true;
                ++items;
            }
        }
        if (items != match) return false;
    }
    return true;
}

}  // namespace tesseron
