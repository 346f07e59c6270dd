/*
 * Builds a ticket line in place: the ticket number in parentheses, the first `match` numbers as
 * two-digit fields, then an optional bonus part. Trailing blanks are trimmed only from the text
 * this call appended.
 */
#include "combos/core/TicketLine.h"

#include "common/NumberText.h"

#include <algorithm>
#include <charconv>

namespace tesseron {

namespace {
void AppendTwoDigit(std::string& line, std::int16_t number) {
    // Numbers 0..99 are written directly with a leading zero, so 7 gives "07"; any other value
    // goes to TwoDigit.
    if (number >= 0 && number < 100) {
        line.push_back(static_cast<char>('0' + number / 10));
        line.push_back(static_cast<char>('0' + number % 10));
        return;
    }
    line += TwoDigit(number);
}
}  // namespace

void AppendTicketLine(std::string& line, std::int64_t ticketNumber, const TicketNumbers& numbers,
                      const TicketLineFormat& format) {
    const std::size_t start = line.size();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, ticketNumber).ptr;
    line.push_back('(');
    line.append(digits, end);
    line += ") ";
    // Match is clamped to 0..8, so the loop never indexes past the eight positions of
    // TicketNumbers.
    const int shown = std::clamp(format.match, 0, kMaxTicketNumbers);
    for (int position = 0; position < shown; ++position) {
        if (position > 0) line.push_back(' ');
        AppendTwoDigit(line, numbers[static_cast<std::size_t>(position)]);
    }
    if (format.powerball > 0) {
        line.push_back('+');
        const int boxes = std::min(format.powerball, kBonusBoxes);
        // Each box text is followed by a blank, so match 6 with one box "07" first gives "...45+07
        // " before the trim below removes the blank.
        for (int box = 0; box < boxes; ++box) {
            if (box < static_cast<int>(format.bonusTexts.size()))
                line += format.bonusTexts[static_cast<std::size_t>(box)];
            line.push_back(' ');
        }
    }
    // The line never ends in a blank (a game of match 0 or an empty last bonus box).
    while (line.size() > start && line.back() == ' ') line.pop_back();
}

std::string TicketLine(std::int64_t ticketNumber, const TicketNumbers& numbers, const TicketLineFormat& format) {
    std::string line;
    AppendTicketLine(line, ticketNumber, numbers, format);
    return line;
}

}  // namespace tesseron
