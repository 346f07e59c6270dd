/*
 * Maps a drawing record onto the places and the number mask the statistics use. It parses the
 * result text and keeps each of the first places numbers that lies within the clamped pool.
 */
#include "analysis/core/DrawingMainNumbers.h"

#include "common/NumberText.h"
#include "data/core/GameCatalogue.h"

#include <algorithm>

namespace tesseron {

int StatisticsPool(const CurrentGame& game) { return std::clamp<int>(game.from, 0, kLargestPool); }

int StatisticsPlaces(const CurrentGame& game) { return std::clamp<int>(game.match, 0, kMaxParsedNumbers); }

DrawingMainNumbers MainNumbersOf(const DrawRecord& drawing, const CurrentGame& game) {
    DrawingMainNumbers main;
    const int pool = StatisticsPool(game);
    const ParsedResult parsed = ParseResult(TrimBlanks(drawing.result));
    for (int place = 0; place < StatisticsPlaces(game); ++place) {
        const int number = parsed.numbers[static_cast<std::size_t>(place)];
        // A number outside 1..pool, such as an empty place, leaves byPlace at 0 and sets no bit.
        if (number < 1 || number > pool) continue;
        main.byPlace[static_cast<std::size_t>(place)] = number;
        main.numbers |= std::uint64_t{1} << number;
    }
    return main;
}

}  // namespace tesseron
