/*
 * Computes one metric per drawing for the per-drawing charts and formats the average for the
 * title. MetricChart parses each record, passes its first match numbers to the metric chosen in
 * MetricValue and keeps a running total. The average is set only when at least one drawing was
 * charted.
 */
#include "analysis/core/MetricChart.h"

#include "common/NumberText.h"
#include "filter/core/CombinationMetrics.h"

#include <algorithm>
#include <cstdio>

namespace tesseron {

namespace {

constexpr Rgb kPointColour{200, 0, 0};

int MetricValue(ChartMetric metric, Numbers numbers, int from) {
    switch (metric) {
        case ChartMetric::Sum: return Sum(numbers);
        case ChartMetric::AcValue: return AcValue(numbers);
        case ChartMetric::Odd: return OddCount(numbers);
        case ChartMetric::Prime: return PrimeCount(numbers);
        case ChartMetric::Small: return SmallCount(numbers, from);
        case ChartMetric::Max: return MaxNumber(numbers);
        case ChartMetric::Min: return MinNumber(numbers);
        case ChartMetric::Span: return Span(numbers);
    }
    // Reached only for a metric value outside the enum.
    return 0;
}

}  // namespace

MetricChartData MetricChart(ChartMetric metric, const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game) {
    MetricChartData chart;
    const int match = std::clamp<int>(game.match, 0, kMaxParsedNumbers);
    // With no places to read there are no points and no average.
    if (match == 0) return chart;
    double total = 0;
    for (const DrawRecord& drawing : oldestFirst) {
        const ParsedResult parsed = ParseResult(TrimBlanks(drawing.result));
        const int value =
            MetricValue(metric, Numbers(parsed.numbers.data(), static_cast<std::size_t>(match)), game.from);
        chart.points.push_back({static_cast<double>(value), std::string(TrimBlanks(drawing.lotissue)), kPointColour});
        total += value;
    }
    if (!chart.points.empty()) chart.average = total / static_cast<double>(chart.points.size());
    return chart;
}

std::string AverageText(double average, char decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", average);
    std::string text(buffer);
    // "146.83", "148.5", "21": no trailing zeros, and no separator without decimals.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool separator = text.back() == '.';
        text.pop_back();
        if (separator) break;
    }
    // A small negative average prints as "-0.00" and trims to "-0", so it is shown as 0.
    if (text == "-0") text = "0";
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

}  // namespace tesseron
