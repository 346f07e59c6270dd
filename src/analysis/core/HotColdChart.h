#pragma once
// The frequency bars: how often each pool number was drawn in the recent drawings, one bar
// for every k from 0 to the pool size, coloured yellow for the numbers of the newest drawing,
// red for hot, blue for cold and green for the rest.

#include "analysis/core/MetricChart.h"

namespace tesseron {

struct HotColdChartData {
    std::vector<ChartPoint> points;  // k = 0 .. from; the point at 0 stands for no number
    int hotLimit = 0;                // a frequency at least this is hot
    int coldLimit = 0;               // a frequency at most this is cold
};

inline constexpr Rgb kNewestDrawingColour{255, 255, 0};
inline constexpr Rgb kHotColour{255, 0, 0};
inline constexpr Rgb kColdColour{0, 0, 255};
inline constexpr Rgb kWarmColour{0, 255, 0};

HotColdChartData HotColdChart(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game);

}  // namespace tesseron
