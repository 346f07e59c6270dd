#include "smart/core/PrizeCheck.h"

#include "smart/core/TicketText.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace tesseron {

int TicketHits(std::string_view line, std::span<const std::int16_t> drawn) {
    int hits = 0;
    VisitTicketNumbers(TicketNumbersText(line), [&](std::int16_t number) {
        for (std::int16_t drawnNumber : drawn) hits += number == drawnNumber ? 1 : 0;
    });
    return hits;
}

namespace {
// The drawing as a count per small number, for the lines the check meets by the million.
struct DrawnCounts {
    static constexpr int kSmall = 1000;
    std::array<std::uint8_t, kSmall> counts{};
    explicit DrawnCounts(std::span<const std::int16_t> drawn) {
        for (std::int16_t number : drawn) {
            if (number >= 0 && number < kSmall) ++counts[static_cast<std::size_t>(number)];
        }
    }
};

// The hits of a line, as the file holds it, whose ticket text (after the first ")", before
// the first "+") holds only digits and blanks, with pieces of at most three digits: then
// every piece is its plain decimal value, blanks before, between and after pieces only
// separate them, and the general reading gives the same. Nothing when the line needs the
// general reading.
std::optional<int> PlainLineHits(std::string_view raw, const DrawnCounts& drawn) {
    if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (const auto close = raw.find(')'); close != std::string_view::npos) raw.remove_prefix(close + 1);
    int hits = 0;
    int value = 0;
    int digits = 0;
    bool anyPiece = false;
    // Nearly every piece is " dd" as the save commands write it: taken three bytes at a time
    // until something else comes, which the byte loop below then reads.
    const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    while (raw.size() >= 3 && raw[0] == ' ' && isDigit(raw[1]) && isDigit(raw[2]) &&
           (raw.size() == 3 || raw[3] == ' ' || raw[3] == '+')) {
        hits += drawn.counts[static_cast<std::size_t>((raw[1] - '0') * 10 + (raw[2] - '0'))];
        anyPiece = true;
        raw.remove_prefix(3);
    }
    for (const char character : raw) {
        if (character == ' ') {
            if (digits > 0) hits += drawn.counts[static_cast<std::size_t>(value)];
            digits = 0;
            value = 0;
        } else if (character >= '0' && character <= '9') {
            if (++digits > 3) return std::nullopt;
            value = value * 10 + (character - '0');
            anyPiece = true;
        } else if (character == '+') {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (digits > 0) hits += drawn.counts[static_cast<std::size_t>(value)];
    if (!anyPiece) hits += drawn.counts[0];  // an empty text is the one number 0
    return hits;
}
}  // namespace

std::expected<PrizeCheckOutcome, FilterFailure> CheckTickets(const TicketStore& store,
                                                             std::span<const std::int16_t> drawn,
                                                             const FilterControl& control) {
    const std::size_t count = store.Count();
    PrizeCheckOutcome outcome;
    try {
        outcome.hits.resize(count);
    } catch (const std::bad_alloc&) {
        return std::unexpected(FilterFailure::OutOfMemory);
    }
    constexpr std::size_t kChunk = 1 << 16;
    const std::size_t chunkCount = (count + kChunk - 1) / kChunk;
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stopped{false};
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };
    const DrawnCounts counts(drawn);
    const auto work = [&](bool reportsProgress) {
        while (!stopped.load(std::memory_order_relaxed)) {
            if (cancelled()) {
                stopped = true;
                return;
            }
            const std::size_t chunk = nextChunk.fetch_add(1);
            if (chunk >= chunkCount) return;
            const std::size_t first = chunk * kChunk;
            const std::size_t last = std::min(count, first + kChunk);
            for (std::size_t line = first; line < last; ++line) {
                const auto plain = PlainLineHits(store.RawLine(line), counts);
                outcome.hits[line] =
                    static_cast<std::uint16_t>(plain ? *plain : TicketHits(store.Line(line), drawn));
            }
            const std::int64_t total = done.fetch_add(static_cast<std::int64_t>(last - first)) +
                                       static_cast<std::int64_t>(last - first);
            if (reportsProgress && control.progress) control.progress(total, static_cast<std::int64_t>(count));
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threadCount = std::clamp(control.threads > 0 ? control.threads : static_cast<int>(cores), 1,
                                       static_cast<int>(std::max<std::size_t>(chunkCount, 1)));
    {
        std::vector<std::jthread> helpers;
        for (int helper = 1; helper < threadCount; ++helper) {
            try {
                helpers.emplace_back(work, false);
            } catch (const std::system_error&) {
                break;
            }
        }
        work(true);
    }
    if (cancelled()) return std::unexpected(FilterFailure::Cancelled);
    for (std::uint16_t hits : outcome.hits) {
        if (hits < outcome.tallies.size()) ++outcome.tallies[hits];
    }
    return outcome;
}

std::string PrizeLine(std::string_view line, int hits, std::string_view hitWord, std::string_view numbersWord) {
    std::string text(line);
    text += "   ";
    text += hitWord;
    text += ' ';
    text += std::to_string(hits);
    text += ' ';
    text += numbersWord;
    return text;
}

std::string PrizeSummary(std::span<const std::int16_t> drawn, int match, const std::array<std::int64_t, 8>& tallies,
                         const MessageLookup& text) {
    const auto tally = [&](const char* key, int hits) {
        return text(key) + " " + std::to_string(tallies[static_cast<std::size_t>(hits)]) + " " + text("message9");
    };
    std::string summary = text("message5");
    for (int position = 0; position < std::min<int>(match, static_cast<int>(drawn.size())); ++position) {
        const std::int16_t number = drawn[static_cast<std::size_t>(position)];
        if (number != 0) summary += std::to_string(number);
        summary += ' ';
    }
    summary += "\r\n";
    if (match == 7) summary += "\r\n" + tally("message77", 7);
    if (match == 6 || match == 7) summary += "\r\n" + tally("message6", 6);
    if (match >= 5 && match <= 7) summary += "\r\n" + tally("message7", 5);
    summary += "\r\n" + tally("message8", 4);
    summary += "\r\n\r\n" + tally("message10", 3);
    summary += "\r\n" + tally("message11", 2);
    summary += "\r\n" + tally("message12", 1);
    summary += "\r\n" + tally("message13", 0);
    return summary;
}

}  // namespace tesseron
