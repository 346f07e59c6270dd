#pragma once
// The prize check: each ticket's hits with a drawing's main numbers, and the tallies of the
// summary. A ticket is the text after the first ")" and, unlike the plain split, before the
// first "+": a ticket saved with its bonus part does not count the bonus numbers as its own.

#include "filter/core/FilterEngine.h"
#include "smart/core/SmartTexts.h"
#include "smart/core/TicketStore.h"

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

inline constexpr int kMaxDrawnNumbers = 7;

// The hits of one line against `drawn` (positions 1..match): equal (ticket number, drawn
// number) pairs, so a number a ticket holds twice counts twice.
int TicketHits(std::string_view line, std::span<const std::int16_t> drawn);

struct PrizeCheckOutcome {
    std::vector<std::uint16_t> hits;     // per line of the store
    std::array<std::int64_t, 8> tallies{};  // lines with 0..7 hits; more are not tallied
};

// Every line of the store, spread over the cores. Fails only when cancelled.
std::expected<PrizeCheckOutcome, FilterFailure> CheckTickets(const TicketStore& store,
                                                             std::span<const std::int16_t> drawn,
                                                             const FilterControl& control = {});

// List5's line: the line, three blanks, message31, the hits, message26.
std::string PrizeLine(std::string_view line, int hits, std::string_view hitWord, std::string_view numbersWord);

// The text of the summary box, built key by key for the game's match (CR LF line breaks,
// ending with the last tally line; the box adds its own CR LF).
std::string PrizeSummary(std::span<const std::int16_t> drawn, int match, const std::array<std::int64_t, 8>& tallies,
                         const MessageLookup& text);

}  // namespace tesseron
