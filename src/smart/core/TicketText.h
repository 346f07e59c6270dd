#pragma once
// The numbers of one ticket or prediction line as the readers of ticket files take them: the
// text after the first ")" (the ticket number is dropped), before the first "+" (the bonus
// part is dropped), split at blanks with the rest trimmed after each cut; every piece is read
// by its leading decimal value, so an empty text is the one number 0.

#include "common/NumberText.h"

#include <cstdint>
#include <string_view>

namespace tesseron {

// What is left of a line for its numbers: "(12) 01 05+07" -> "01 05".
inline std::string_view TicketNumbersText(std::string_view line) {
    std::string_view text = TrimBlanks(line);
    if (const auto close = text.find(')'); close != std::string_view::npos) text = TrimBlanks(text.substr(close + 1));
    if (const auto plus = text.find('+'); plus != std::string_view::npos) text = TrimBlanks(text.substr(0, plus));
    return text;
}

// A piece's whole value. Plain one- and two-digit pieces, nearly every piece of a ticket file,
// skip the general reader.
inline std::int16_t TicketPieceValue(std::string_view piece) {
    if (piece.size() == 2 && piece[0] >= '0' && piece[0] <= '9' && piece[1] >= '0' && piece[1] <= '9') {
        return static_cast<std::int16_t>((piece[0] - '0') * 10 + (piece[1] - '0'));
    }
    if (piece.size() == 1 && piece[0] >= '0' && piece[0] <= '9') return static_cast<std::int16_t>(piece[0] - '0');
    return LeadingInt16(piece);
}

// visit(number) for each number of `text` (already cut by TicketNumbersText), in order.
template <typename Visitor>
void VisitTicketNumbers(std::string_view text, Visitor&& visit) {
    while (true) {
        const auto blank = text.find(' ');
        if (blank == std::string_view::npos) {
            visit(TicketPieceValue(text));
            return;
        }
        visit(TicketPieceValue(text.substr(0, blank)));
        text = TrimBlanks(text.substr(blank + 1));
    }
}

}  // namespace tesseron
