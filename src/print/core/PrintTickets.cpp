/*
 * Checks ticket lines against a game and gathers the good ones into a PrintTickets. TicketFault
 * judges a single line. The file reader and the in-memory reader both run every non-blank line
 * through it and stop at the first fault, prefixing that fault with the line number. Line turns a
 * stored ticket back into the program's own text line.
 */
#include "print/core/PrintTickets.h"

#include "combos/core/TicketLine.h"
#include "smart/core/TicketLineReader.h"
#include "smart/core/TicketText.h"

#include <algorithm>

namespace tesseron {

std::string PrintTickets::Line(std::int64_t ticket) const {
    // The fixed array is zero-initialised. Numbers beyond its size are dropped, and the ticket is
    // shown numbered from 1.
    TicketNumbers positions{};
    const auto numbers = Numbers(ticket);
    for (std::size_t i = 0; i < numbers.size() && i < positions.size(); ++i) positions[i] = numbers[i];
    return TicketLine(ticket + 1, positions, TicketLineFormat{match_, 0, {}});
}

std::string TicketFault(std::string_view line, const LotteryGame& game, std::vector<std::uint8_t>& numbers) {
    // After a fault, `numbers` holds only the numbers accepted before it.
    numbers.clear();
    const std::string_view text = TicketNumbersText(line);
    int count = 0;
    std::string fault;
    if (!text.empty()) {
        // Every number is counted even after a fault, so the count check below sees the whole
        // line. Only the first fault is kept.
        VisitTicketNumbers(text, [&](std::int16_t number) {
            ++count;
            if (!fault.empty()) return;
            // The 255 bound keeps the cast to a byte from wrapping a large number into the pool.
            if (number < 1 || number > game.from || number > 255) {
                fault = "the number " + std::to_string(number) + " is outside 1.." + std::to_string(game.from);
                return;
            }
            const auto value = static_cast<std::uint8_t>(number);
            // A linear search is enough for a line of `match` numbers.
            if (std::find(numbers.begin(), numbers.end(), value) != numbers.end()) {
                fault = "the number " + std::to_string(number) + " is there twice";
                return;
            }
            numbers.push_back(value);
        });
    }
    // The count comes first: a line of the wrong game is told as such even when a number of it
    // is also out of the pool.
    if (count != game.match) {
        // For example, a line with one number in a 6-number game gives "has 1 number, the game
        // needs 6".
        return "has " + std::to_string(count) + (count == 1 ? " number" : " numbers") + ", the game needs " +
               std::to_string(game.match);
    }
    return fault;
}

namespace {

// Only spaces and tabs count as blank, and an empty line is blank too.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::expected<PrintTickets, TicketStoreError> ReadPrintTickets(const std::filesystem::path& file,
                                                               const LotteryGame& game,
                                                               const TicketStoreControl& control) {
    const auto opened = TicketFile::Open(file);
    if (!opened) return std::unexpected(opened.error());
    PrintTickets tickets(game.match);
    std::vector<std::uint8_t> numbers;
    std::int64_t lineNumber = 0;
    std::string fault;
    // The callback gets batches of text with line end offsets, and returning false stops the
    // reading. Blank lines still advance lineNumber, so the message names the line as it stands in
    // the file.
    const auto read = opened->ReadLines(control, [&](const TicketLineBatch& batch) {
        std::uint32_t begin = 0;
        for (const std::uint32_t end : batch.ends) {
            const std::string_view text = TicketLineText(batch.text.substr(begin, end - begin));
            begin = end;
            ++lineNumber;
            if (IsBlank(text)) continue;
            fault = TicketFault(text, game, numbers);
            if (!fault.empty()) {
                // The quoted line is cut at 80 characters so that a long line does not swamp the
                // message.
                fault = "line " + std::to_string(lineNumber) + ": \"" + std::string(text.substr(0, 80)) + "\" " + fault;
                return false;
            }
            tickets.Add(numbers);
        }
        return true;
    });
    // A read error from the file comes first; otherwise the line's fault is reported as a store
    // error.
    if (!read) return std::unexpected(read.error());
    if (!fault.empty()) return std::unexpected(TicketStoreError{fault, false});
    return tickets;
}

std::expected<PrintTickets, std::string> PrintTicketsFromLines(std::span<const std::string> lines,
                                                               const LotteryGame& game) {
    PrintTickets tickets(game.match);
    std::vector<std::uint8_t> numbers;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string_view text = TicketLineText(lines[at]);
        if (IsBlank(text)) continue;
        if (auto fault = TicketFault(text, game, numbers); !fault.empty()) {
            // The number is 1-based over all lines, blank ones included. Unlike the file reader,
            // this message does not quote the line.
            return std::unexpected("line " + std::to_string(at + 1) + ": " + fault);
        }
        tickets.Add(numbers);
    }
    return tickets;
}

}  // namespace tesseron
