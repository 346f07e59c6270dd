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
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

inline constexpr int kMaxDrawnNumbers = 7;

// The hits of one line against `drawn` (positions 1..match): equal (ticket number, drawn
// number) pairs, so a number a ticket holds twice counts twice. A count beyond 32 bits (a
// line of some billion numbers) stays at the largest.
std::uint32_t TicketHits(std::string_view line, std::span<const std::int16_t> drawn);

// One drawing as the check counts a line's hits: by the line's mask where it has one
// (TicketLineReader.h), else by the general reading of its text.
class PrizeDrawing {
public:
    PrizeDrawing() = default;
    explicit PrizeDrawing(std::span<const std::int16_t> drawn);
    std::uint32_t Hits(std::uint64_t mask, std::string_view line) const {
        if (mask == kIrregularLine) return TicketHits(line, drawn_);
        return MaskHits(mask);
    }
    std::uint32_t MaskHits(std::uint64_t mask) const;
    std::span<const std::int16_t> Drawn() const { return drawn_; }

private:
    // Layer k holds the numbers 0..62 drawn at least k times, so that a line of distinct
    // numbers has as many hits as the bits it shares with every layer. Numbers outside 0..62
    // are in no such line.
    std::array<std::uint64_t, kMaxDrawnNumbers> layers_{};
    int count_ = 0;
    std::vector<std::int16_t> drawn_;
};

using PrizeTallies = std::array<std::int64_t, 8>;  // lines with 0..7 hits; more are not tallied

// A line's hits on a drawing's bonus numbers: in the line's bonus part ("+07") where it has
// one, as a ticket of a game with a bonus pool of its own carries its bonus pick there; else
// among the ticket's numbers, as a bonus ball drawn from the main pool is won. `mask` is the
// line's mask (TicketLineReader.h) or kIrregularLine.
std::uint32_t TicketBonusHits(std::string_view line, std::uint64_t mask, const PrizeDrawing& bonus);

// A check of a store: the tallies, and each line's hits as they are asked for (from the line's
// mask, or its kept text), so that a check holds nothing per line.
struct PrizeCheckOutcome {
    PrizeTallies tallies{};
    // Of the lines with k hits, those that also hit a bonus number; all 0 without bonus numbers.
    PrizeTallies bonusTallies{};
    PrizeDrawing drawing;
    PrizeDrawing bonus;  // the drawing's bonus numbers (none drawn: empty)
    bool HasBonus() const { return !bonus.Drawn().empty(); }
    std::uint32_t Hits(const TicketStore& store, std::size_t line) const {
        const std::uint64_t mask = store.NumberMask(line);
        return mask == kIrregularLine ? TicketHits(store.IrregularLine(line), drawing.Drawn()) : drawing.MaskHits(mask);
    }
    // Reads the line's text when the check has bonus numbers.
    std::uint32_t BonusHits(const TicketStore& store, std::size_t line) const {
        if (!HasBonus()) return 0;
        return TicketBonusHits(store.Line(line), store.NumberMask(line), bonus);
    }
};

// One line as a pass over the check sees it.
struct PrizeLineHits {
    std::size_t line;
    std::string_view text;  // trimmed, valid during the call
    std::uint32_t hits;
    std::uint32_t bonusHits;
};

// visit(hits) for the lines first .. last - 1 of the store, in order, their text read at once.
void VisitPrizeLines(const TicketStore& store, const PrizeCheckOutcome& outcome, std::size_t first, std::size_t last,
                     const std::function<void(const PrizeLineHits&)>& visit);

// What a view of the result shows: the lines with at least `leastHits` hits, in file order or
// from the most hits to the fewest (bonus hits next, file order last).
struct PrizeRowChoice {
    int leastHits = 0;
    bool mostHitsFirst = false;
};

// The store's line numbers in the order the choice shows them. Fails only when cancelled.
std::expected<std::vector<std::uint32_t>, FilterFailure> PrizeRows(const TicketStore& store,
                                                                   const PrizeCheckOutcome& outcome,
                                                                   PrizeRowChoice choice,
                                                                   const FilterControl& control = {});

// Writes the rows as lines (text(line) each, CR LF ends) through ReplaceFile. An error says
// why; a cancelled save leaves the old file as it was and reports "cancelled".
std::expected<void, std::string> SavePrizeRows(const std::filesystem::path& file, const TicketStore& store,
                                               const PrizeCheckOutcome& outcome, std::span<const std::uint32_t> rows,
                                               const std::function<std::string(const PrizeLineHits&)>& text,
                                               const FilterControl& control = {});

// Every line of the store, spread over the cores. Fails only when cancelled.
std::expected<PrizeCheckOutcome, FilterFailure> CheckTickets(const TicketStore& store,
                                                             std::span<const std::int16_t> drawn,
                                                             const FilterControl& control = {});
// The same with the drawing's bonus numbers (0s are no number): bonusTallies counted too.
std::expected<PrizeCheckOutcome, FilterFailure> CheckTicketsWithBonus(const TicketStore& store,
                                                                      std::span<const std::int16_t> drawn,
                                                                      std::span<const std::int16_t> bonus,
                                                                      const FilterControl& control = {});

// The check of a file as it is read, for a caller that keeps nothing per line (the command
// line): `line(text, hits)` for each line in order (text trimmed), then the tallies. Memory
// does not grow with the file. A file that cannot be read, or is shortened while it is read,
// is an error, after the lines read before it.
std::expected<PrizeTallies, TicketStoreError> CheckTicketFile(
    const std::filesystem::path& file, std::span<const std::int16_t> drawn,
    const std::function<void(std::string_view, std::uint32_t)>& line, const TicketStoreControl& control = {});

// List5's line: the line, three blanks, message31, the hits, message26.
std::string PrizeLine(std::string_view line, std::uint32_t hits, std::string_view hitWord,
                      std::string_view numbersWord);

// The text of the summary box, built key by key for the game's match (CR LF line breaks,
// ending with the last tally line; the box adds its own CR LF).
std::string PrizeSummary(std::span<const std::int16_t> drawn, int match, const std::array<std::int64_t, 8>& tallies,
                         const MessageLookup& text);

}  // namespace tesseron
