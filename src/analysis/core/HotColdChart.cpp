/*
 * Counts how often each pool number appears in the first match places of every drawing, then turns
 * the counts into coloured bars. The hot and cold limits are read from the list of counts sorted
 * in descending order. Because each pass of the counting loop parses into newest, it ends holding
 * the last drawing, whose numbers take the newest colour ahead of the hot and cold colours.
 */
#include "analysis/core/HotColdChart.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tesseron {

HotColdChartData HotColdChart(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game) {
    HotColdChartData chart;
    const int from = std::clamp<int>(game.from, 0, 60);
    const int match = std::clamp<int>(game.match, 0, kMaxParsedNumbers);
    std::vector<int> frequency(static_cast<std::size_t>(from) + 1, 0);
    ParsedResult newest;
    for (const DrawRecord& drawing : oldestFirst) {
        newest = ParseResult(TrimBlanks(drawing.result));
        for (int position = 0; position < match; ++position) {
            const int number = newest.numbers[static_cast<std::size_t>(position)];
            if (number >= 1 && number <= from) ++frequency[static_cast<std::size_t>(number)];
        }
    }
    if (from > 0 && match > 0) {
        std::vector<int> sorted(frequency.begin() + 1, frequency.end());
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        // Places Int(from / m) and Int(from - from / m) of the descending order, counted from 1.
        auto place = [&](double position) {
            // Taking the floor and then clamping keeps the index within 1..from, even when share
            // is below 1 or the subtraction leaves less than 1.
            const long index = std::clamp(static_cast<long>(std::floor(position)), 1L, static_cast<long>(from));
            return sorted[static_cast<std::size_t>(index - 1)];
        };
        // For from 49 and match 6, share is 8.1667, so the hot limit is the 8th largest count and
        // the cold limit the 40th (the floor of 40.83).
        const double share = static_cast<double>(from) / match;
        chart.hotLimit = place(share);
        chart.coldLimit = place(from - share);
    }
    for (int number = 0; number <= from; ++number) {
        const int count = frequency[static_cast<std::size_t>(number)];
        bool inNewest = false;
        // The 0 bar, and every bar when there are no drawings, can never take the newest colour.
        if (!oldestFirst.empty() && number >= 1) {
            for (int position = 0; position < match; ++position) {
                inNewest = inNewest || newest.numbers[static_cast<std::size_t>(position)] == number;
            }
        }
        // The order settles overlaps: newest first, then hot, then cold, so a count meeting both
        // limits is hot. Without a pool or places both limits stay 0, and every bar not marked
        // newest is hot.
        const Rgb colour = inNewest                   ? kNewestDrawingColour
                           : count >= chart.hotLimit  ? kHotColour
                           : count <= chart.coldLimit ? kColdColour
                                                      : kWarmColour;
        chart.points.push_back({static_cast<double>(count), std::to_string(number), colour});
    }
    return chart;
}

}  // namespace tesseron
