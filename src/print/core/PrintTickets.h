#pragma once
// The tickets to print, read from a file as the prize check reads it (the text after the first
// ")" and before the first "+"), each held to the game: exactly `match` numbers, each in 1..from,
// none twice. Blank lines are skipped. The numbers are kept flat, `match` bytes a ticket, so
// that every 6-of-49 ticket (13,983,816) takes some 84 MB.

#include "data/core/LotteryGame.h"
#include "smart/core/TicketFile.h"

#include <algorithm>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

class PrintTickets {
public:
    PrintTickets() = default;
    explicit PrintTickets(int match) : match_(match) {}

    int Match() const { return match_; }
    std::int64_t Count() const { return match_ == 0 ? 0 : static_cast<std::int64_t>(numbers_.size()) / match_; }
    std::span<const std::uint8_t> Numbers(std::int64_t ticket) const {
        return std::span<const std::uint8_t>(numbers_).subspan(static_cast<std::size_t>(ticket * match_),
                                                               static_cast<std::size_t>(match_));
    }
    // The ticket's line as the program writes it: "(12) 03 15 22 31 40 45", numbered from 1.
    std::string Line(std::int64_t ticket) const;

    // Room for `tickets` tickets at once, so that gathering millions does not copy them over
    // and over as the store grows.
    void Reserve(std::int64_t tickets) {
        numbers_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(tickets, 0) * match_));
    }
    // Appends one ticket; the caller has checked it.
    void Add(std::span<const std::uint8_t> numbers) { numbers_.insert(numbers_.end(), numbers.begin(), numbers.end()); }

private:
    int match_ = 0;
    std::vector<std::uint8_t> numbers_;
};

// Why one line is no ticket of the game, in English ("has 5 numbers, the game needs 6"); empty
// when it is one. `numbers` receives the ticket's numbers.
std::string TicketFault(std::string_view line, const LotteryGame& game, std::vector<std::uint8_t>& numbers);

// Every ticket of the file; the first line that is no ticket of the game is an error naming
// the line ("line 7: ..."), and nothing is returned.
std::expected<PrintTickets, TicketStoreError> ReadPrintTickets(const std::filesystem::path& file,
                                                               const LotteryGame& game,
                                                               const TicketStoreControl& control = {});

// The same from text in memory (the tickets a window holds).
std::expected<PrintTickets, std::string> PrintTicketsFromLines(std::span<const std::string> lines,
                                                               const LotteryGame& game);

}  // namespace tesseron
