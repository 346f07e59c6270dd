/*
 * Tests the chart data builders. MetricChart turns each drawing into one point per metric and adds
 * an average, which AverageText formats. HotColdChart counts how often each number from 0 to 49
 * was drawn and colours each bar by hot and cold limits or as part of the newest drawing.
 */
#include "analysis/core/HotColdChart.h"
#include "analysis/core/MetricChart.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

// Only the pool size and match count are set; every other game field keeps its default.
CurrentGame SixOfFortyNine() {
    CurrentGame game;
    game.from = 49;
    game.match = 6;
    return game;
}

std::vector<double> Values(const MetricChartData& chart) {
    std::vector<double> values;
    for (const ChartPoint& point : chart.points) values.push_back(point.value);
    return values;
}

TEST(MetricChartTest, ValuesAndAveragesOfTwoDrawings) {
    const std::vector<DrawRecord> drawings{{0, "2008001", "01 02 03 04 05 06", "", ""},
                                           {0, " 2008002 ", "12 10 08 06 04 02", "", ""}};
    const struct {
        ChartMetric metric;
        std::vector<double> values;
        std::string average;
    } cases[] = {
        {ChartMetric::Sum, {21, 42}, "31.5"}, {ChartMetric::Odd, {3, 0}, "1.5"},   {ChartMetric::Prime, {4, 1}, "2.5"},
        {ChartMetric::Span, {5, 10}, "7.5"},  {ChartMetric::Min, {1, 2}, "1.5"},   {ChartMetric::Max, {6, 12}, "9"},
        {ChartMetric::Small, {6, 6}, "6"},    {ChartMetric::AcValue, {0, 0}, "0"},
    };
    for (const auto& c : cases) {
        const MetricChartData chart = MetricChart(c.metric, drawings, SixOfFortyNine());
        EXPECT_EQ(Values(chart), c.values) << static_cast<int>(c.metric);
        ASSERT_TRUE(chart.average.has_value());
        EXPECT_EQ(AverageText(*chart.average, '.'), c.average) << static_cast<int>(c.metric);
    }
    const MetricChartData sums = MetricChart(ChartMetric::Sum, drawings, SixOfFortyNine());
    EXPECT_EQ(sums.points[1].label, "2008002");
    // The first drawing's point is pure red.
    EXPECT_EQ(sums.points[0].colour, (Rgb{200, 0, 0}));
}

// The title shows at most 2 decimals: fifteen significant digits ("146.833333333333") were
// noise to a reader of the chart. The command line prints its own figures and is unchanged.
TEST(MetricChartTest, AverageIsWrittenWithAtMostTwoDecimals) {
    // 881/6 is 146.8333…, which rounds to two decimals. Trailing zeros are dropped, as with 21 and
    // 148.5. 9.999 rounds up to 10, and 0.001 rounds to 0. The given character is used as the
    // decimal separator.
    EXPECT_EQ(AverageText(881.0 / 6.0, '.'), "146.83");
    EXPECT_EQ(AverageText(881.0 / 6.0, ','), "146,83");
    EXPECT_EQ(AverageText(21.0, '.'), "21");
    EXPECT_EQ(AverageText(148.5, ','), "148,5");
    EXPECT_EQ(AverageText(2.0 / 3.0, '.'), "0.67");
    EXPECT_EQ(AverageText(9.999, '.'), "10");
    EXPECT_EQ(AverageText(100.0, '.'), "100");
    EXPECT_EQ(AverageText(0.001, '.'), "0");
    // With no drawings there is no average, not an average of zero.
    EXPECT_FALSE(MetricChart(ChartMetric::Sum, {}, SixOfFortyNine()).average.has_value());
}

TEST(HotColdChartTest, OneDrawingMakesItsNumbersYellowAndEveryOtherPointRed) {
    const std::vector<DrawRecord> drawings{{0, "1", "1 2 3 4 5 6", "", ""}};
    const HotColdChartData chart = HotColdChart(drawings, SixOfFortyNine());
    // There are 50 points because number 0 gets a bar too, labelled "0".
    ASSERT_EQ(chart.points.size(), 50u);
    EXPECT_EQ(chart.hotLimit, 0);
    for (int number = 0; number <= 49; ++number) {
        const ChartPoint& point = chart.points[static_cast<std::size_t>(number)];
        EXPECT_EQ(point.label, std::to_string(number));
        const bool drawn = number >= 1 && number <= 6;
        EXPECT_EQ(point.value, drawn ? 1.0 : 0.0);
        // With a single drawing hotLimit is 0, so every undrawn number's 0 reaches the hot limit
        // and is coloured hot.
        EXPECT_EQ(point.colour, drawn ? kNewestDrawingColour : kHotColour) << number;
    }
}

TEST(HotColdChartTest, LimitsAreTheFrequenciesAtPlacesEightAndForty) {
    // Frequencies of 1..49 made so that the descending order is 49, 48, ... 1 for numbers 1..49.
    std::vector<DrawRecord> drawings;
    // remaining[n] = 50 - n. Each round takes the first six numbers that still have draws left,
    // and only full rounds of six are stored. The loop ends when a round takes nothing.
    std::vector<int> remaining(50);
    for (int number = 1; number <= 49; ++number) remaining[static_cast<std::size_t>(number)] = 50 - number;
    for (bool any = true; any;) {
        any = false;
        std::string result;
        int taken = 0;
        for (int number = 1; number <= 49 && taken < 6; ++number) {
            if (remaining[static_cast<std::size_t>(number)] == 0) continue;
            --remaining[static_cast<std::size_t>(number)];
            result += std::to_string(number) + " ";
            ++taken;
            any = true;
        }
        if (taken == 6) drawings.push_back({0, "1", result, "", ""});
    }
    const HotColdChartData chart = HotColdChart(drawings, SixOfFortyNine());
    // Every number of the last full drawing is yellow; check the limits on the others.
    std::vector<int> frequency;
    for (const ChartPoint& point : chart.points) frequency.push_back(static_cast<int>(point.value));
    // Index 0 is left out of the ranking. With the frequencies sorted descending, hotLimit is the
    // 8th largest (index 7) and coldLimit the 40th (index 39).
    std::vector<int> sorted(frequency.begin() + 1, frequency.end());
    std::sort(sorted.rbegin(), sorted.rend());
    EXPECT_EQ(chart.hotLimit, sorted[7]);
    EXPECT_EQ(chart.coldLimit, sorted[39]);
    EXPECT_GT(chart.hotLimit, chart.coldLimit) << "the fixture must separate hot from cold";
    int yellow = 0;
    for (std::size_t number = 0; number < chart.points.size(); ++number) {
        const ChartPoint& point = chart.points[number];
        if (point.colour == kNewestDrawingColour) {
            ++yellow;
            continue;
        }
        // Hot is tested first, so a value that meets both limits is coloured hot.
        const Rgb expected = point.value >= chart.hotLimit    ? kHotColour
                             : point.value <= chart.coldLimit ? kColdColour
                                                              : kWarmColour;
        EXPECT_EQ(point.colour, expected) << number;
    }
    EXPECT_EQ(yellow, 6);
    // Number 0 is never drawn, and its 0 is at most coldLimit, so it is cold.
    EXPECT_EQ(chart.points[0].colour, kColdColour);
}

TEST(HotColdChartTest, NoDrawingsGiveZeroBarsAndNoYellow) {
    const HotColdChartData chart = HotColdChart({}, SixOfFortyNine());
    ASSERT_EQ(chart.points.size(), 50u);
    for (const ChartPoint& point : chart.points) {
        EXPECT_EQ(point.value, 0.0);
        // No drawing is the newest, so no bar gets the newest-drawing colour.
        EXPECT_NE(point.colour, kNewestDrawingColour);
    }
}

}  // namespace
}  // namespace tesseron
