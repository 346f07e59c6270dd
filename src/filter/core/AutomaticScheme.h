#pragma once
// The automatic scheme: bounds for every condition from the averages of the last 15 drawings
// of the current game, then every condition checked but FixedNumbers.
//
// Every bound is a bound on the statistic the filter computes for this game: the drawings
// are measured on their first `match` numbers (missing ones read 0) with the game's own
// SmallLimit and ZoneWidth, and counts are capped at `match`. (Measured as if every game drew
// six numbers from 60, the bounds of a five-number game would remove every combination.)

#include "combos/core/TicketNumbers.h"
#include "filter/core/FilterSettings.h"

#include <span>

namespace tesseron {

inline constexpr int kAutomaticSchemeWindow = 15;

// `drawings`: the game's drawings ordered by label, oldest first, each its numbers ascending at
// positions 1..match. With no drawing nothing changes and the result is false. Boxes 22, 23
// (FixedNumbers) and the hidden box 35 keep their texts.
bool AutomaticScheme(FilterSettings& settings, std::span<const TicketNumbers> drawings, int from, int match);

}  // namespace tesseron
