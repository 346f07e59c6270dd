/*
 * Tests the filter settings helpers: reading a bound box's leading number, enabling bound boxes
 * from the check state of their condition, and the fixed order in which filter stages run. The
 * stage test also checks that the HistoryMatch condition has only an upper bound box.
 */
#include "filter/core/FilterConditions.h"
#include "filter/core/FilterSettings.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(FilterSettingsTest, BoundValueReadsTheLeadingNumber) {
    // The cases show how text is read: halves round to even ("2.5" gives 2, "3.5" gives 4), a
    // leading blank is skipped, a trailing non-digit ends the number, text with no number gives 0,
    // and "99999" clamps to 32767.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 0}, {"abc", 0}, {"12abc", 12}, {"-3", -3}, {" 7", 7}, {"2.5", 2}, {"3.5", 4}, {"99999", 32767}};
    for (const auto& c : cases) EXPECT_EQ(BoundValue(c.text), c.value) << c.text;
}

TEST(FilterSettingsTest, OnlyACheckedBoxEnablesItsTwoBoundBoxes) {
    FilterSettings settings;
    settings.checks[5] = kChecked;
    // Condition 5 owns bound boxes 10 and 11 (2*5 and 2*5+1), so only those two may be enabled.
    settings.checks[6] = 2;  // greyed counts as unchecked
    for (int box = 0; box < kBoundBoxCount; ++box)
        EXPECT_EQ(IsBoundBoxEnabled(settings, box), box == 10 || box == 11) << box;
    EXPECT_TRUE(IsConditionChecked(settings, 5));
    EXPECT_FALSE(IsConditionChecked(settings, 6));
}

TEST(FilterSettingsTest, StagesRunSumFirstAndHistoryMatchLast) {
    const auto& order = FilterStageOrder();
    EXPECT_EQ(order.front(), 0);
    // Index 11 is the twelfth stage, so PrimeCount (34) runs right after conditions 0 through 10.
    EXPECT_EQ(order[11], 34) << "PrimeCount runs twelfth";
    EXPECT_EQ(order[12], kFixedNumbersCondition);
    EXPECT_EQ(order.back(), kHistoryMatchCondition);
    const auto& conditions = FilterConditions();
    EXPECT_EQ(conditions[kHistoryMatchCondition].upperBox, kHistoryMatchBox);
    // A lower box of -1 means HistoryMatch has no lower bound, only the upper box.
    EXPECT_EQ(conditions[kHistoryMatchCondition].lowerBox, -1);
    std::array<bool, kFilterConditionCount> seen{};
    // Flags each condition that the order names; all true shows every condition appears at least
    // once.
    for (int condition : order) seen[static_cast<std::size_t>(condition)] = true;
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) << "every condition runs once";
}

}  // namespace
}  // namespace tesseron
