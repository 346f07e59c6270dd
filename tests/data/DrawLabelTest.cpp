#include "data/core/DrawLabel.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(DrawLabelTest, DayNumbersCountFromThe30thOfDecember1899) {
    EXPECT_EQ(DayNumber({2009, 3, 18}), 39890);
    EXPECT_EQ(DayNumber({2000, 1, 1}), kFirstLabelDay);
    EXPECT_EQ(DayNumber({2099, 12, 31}), kLastLabelDay);
    const CalendarDate back = DateOfDayNumber(39890);
    EXPECT_EQ((std::tuple{back.year, back.month, back.day}), (std::tuple{2009, 3, 18}));
}

TEST(DrawLabelTest, OnlyDatesFrom2000To2099AreShownAsDates) {
    const struct {
        const char* label;
        bool isDate;
    } cases[] = {
        {"39890", true},
        {"12345", false},
        {"2009031", false},
        {"36526", true},
        {"36525", false},
        {"73050", true},
        {"73051", false},
        {"2026-03-18", true},
        {"1982-06-12", false},
        {"2009/3/18", true},
        {"", false},
        {"draw 12", false},
        {"46024", true},  // drawings after 1 January 2026 are still dates
        // A day or month past what std::chrono keeps (a byte) must not wrap into a real date.
        {"2024/5/3276831", false},
        {"2024/261/3", false},
        {"2024-05-287", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelDate(c.label).has_value(), c.isDate) << c.label;
}

TEST(DrawLabelTest, TypedDatesInTheRangeAreStoredAsDayNumbers) {
    EXPECT_EQ(StoredLabel("2009-03-18"), "39890");
    EXPECT_EQ(StoredLabel("2026-12-12"), std::to_string(DayNumber({2026, 12, 12})));
    EXPECT_EQ(StoredLabel("1982-06-12"), "1982-06-12");
    EXPECT_EQ(StoredLabel("2009031"), "2009031");
    EXPECT_EQ(StoredLabel("2009-02-30"), "2009-02-30");  // not a date
    // Five-digit day numbers keep text order equal to date order across the whole range.
    EXPECT_LT(StoredLabel("2025-12-31"), StoredLabel("2026-01-02"));
    EXPECT_LT(StoredLabel("1999-12-31"), StoredLabel("2000-01-01"));
}

}  // namespace
}  // namespace tesseron
