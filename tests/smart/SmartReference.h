#pragma once
// Plain per-definition implementations of the media filter and the prize check: slow, with
// no shortcut, the oracles the fast code is held against (tests and benchmark).

#include "combos/core/TicketNumbers.h"
#include "common/NumberText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesseron::reference {

// Stage by stage: for each prediction in order, keep the combinations whose hits (equal
// (position, prediction number) pairs over positions 1..match) lie in lo..hi. Returns the
// kept row indexes. `pairs` counts the combination-prediction pairs evaluated.
inline std::vector<std::int64_t> MediaFilter(const std::vector<TicketNumbers>& rows, int match,
                                             const std::vector<std::vector<std::int16_t>>& predictions, int lo, int hi,
                                             std::int64_t* pairs = nullptr) {
    std::vector<std::int64_t> kept;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(rows.size()); ++i) kept.push_back(i);
    for (const auto& prediction : predictions) {
        std::vector<std::int64_t> next;
        for (std::int64_t row : kept) {
            int hits = 0;
            for (int position = 0; position < match; ++position) {
                for (std::int16_t number : prediction) {
                    if (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(position)] == number) ++hits;
                }
            }
            if (pairs != nullptr) ++*pairs;
            if (lo <= hits && hits <= hi) next.push_back(row);
        }
        kept = std::move(next);
    }
    return kept;
}

// The check of one line, step by step as described, with the bonus part dropped.
inline int PrizeHits(const std::string& line, const std::vector<std::int16_t>& drawn) {
    std::string t(TrimBlanks(line));
    std::string ticket = t;
    if (const auto close = t.find(')'); close != std::string::npos)
        ticket = std::string(TrimBlanks(t.substr(close + 1)));
    if (const auto plus = ticket.find('+'); plus != std::string::npos) {
        ticket = std::string(TrimBlanks(ticket.substr(0, plus)));
    }
    std::vector<std::int16_t> numbers;
    while (ticket.find(' ') != std::string::npos) {
        const auto blank = ticket.find(' ');
        numbers.push_back(LeadingInt16(ticket.substr(0, blank)));
        ticket = std::string(TrimBlanks(ticket.substr(blank + 1)));
    }
    numbers.push_back(LeadingInt16(ticket));
    int hits = 0;
    for (std::int16_t number : numbers) {
        for (std::int16_t drawnNumber : drawn) hits += number == drawnNumber ? 1 : 0;
    }
    return hits;
}

}  // namespace tesseron::reference
