#pragma once
// The ticket line, the same on screen and in saved files:
// "(12) 03 15 22 31 40 45+07" — the ticket number, the first `match` numbers in two digits,
// then for a game with bonus numbers "+" and the bonus boxes' texts separated by blanks.

#include "combos/core/TicketNumbers.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesseron {

// The bonus boxes hold at most six texts.
inline constexpr int kBonusBoxes = 6;

struct TicketLineFormat {
    int match = 6;
    int powerball = 0;                    // how many bonus boxes the line carries
    std::vector<std::string> bonusTexts;  // texts of the bonus boxes 0.. as typed; missing ones read as empty
};

std::string TicketLine(std::int64_t ticketNumber, const TicketNumbers& numbers, const TicketLineFormat& format);

// The same line appended to `line` (no line end), for writers of many lines.
void AppendTicketLine(std::string& line, std::int64_t ticketNumber, const TicketNumbers& numbers,
                      const TicketLineFormat& format);

}  // namespace tesseron
