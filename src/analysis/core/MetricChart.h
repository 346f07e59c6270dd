#pragma once
// The eight per-drawing charts: one value of each recent drawing as a line, oldest first,
// with the average of the values for the chart title.

#include "analysis/core/AnalysisColour.h"
#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <optional>
#include <string>
#include <vector>

namespace tesseron {

enum class ChartMetric { Sum, AcValue, Odd, Prime, Small, Max, Min, Span };

struct ChartPoint {
    double value;
    std::string label;  // the stored label (trimmed) or the number; the caller formats dates
    Rgb colour;
};

struct MetricChartData {
    std::vector<ChartPoint> points;
    std::optional<double> average;  // none without drawings
};

MetricChartData MetricChart(ChartMetric metric, const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game);

// The average as the chart's title shows it: rounded to at most 2 decimals, no trailing zeros,
// the given decimal separator (21, 31.5, 146.83). More digits than that read as noise.
std::string AverageText(double average, char decimalSeparator);

}  // namespace tesseron
