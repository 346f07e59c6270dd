#pragma once
// What of a drawing the number statistics look at: its main numbers, places 1..match of the
// parsed (ascending) drawing, as far as they lie within the pool. Bonus numbers never count.

#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <array>
#include <cstdint>

namespace tesseron {

struct DrawingMainNumbers {
    // The number at each place 1..match (index 0 is place 1); 0 where the place holds nothing
    // that counts (a short drawing, a number outside 1..from).
    std::array<int, kMaxParsedNumbers> byPlace{};
    // Bit n set when n is one of the main numbers: a number drawn twice in one text counts once.
    std::uint64_t numbers = 0;
};

// The pool and the places the statistics cover: from within 0..60, match within 0..8.
int StatisticsPool(const CurrentGame& game);
int StatisticsPlaces(const CurrentGame& game);

DrawingMainNumbers MainNumbersOf(const DrawRecord& drawing, const CurrentGame& game);

}  // namespace tesseron
