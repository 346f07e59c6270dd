// The order in which a run serves the catalogue items.

#include "Schedule.h"

#include <gtest/gtest.h>

namespace tesseron::matrixgen {
namespace {

TEST(ScheduleTest, ItemsAboveTheirCountGetTheirMinimumFirst) {
    // advertised, ours, seconds, stalled
    std::vector<ScheduleEntry> entries{
        {100, 129, 2000, 0},  // furthest above, long served
        {100, 101, 5, 0},     // barely above, hardly served
        {100, 110, 5, 0},     // further above, as little served
        {100, 100, 0, 0},     // at its count: owed nothing
        {100, 90, 0, 0},      // below
        {100, 105, 300, 0},   // half served
    };
    auto choice = NextItem(entries, 600);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index, 2u);  // least served, then the larger gap
    EXPECT_TRUE(choice->owed);
    EXPECT_DOUBLE_EQ(choice->owedSeconds, 595);

    entries[2].seconds = 600;
    entries[1].seconds = 590;
    choice = NextItem(entries, 600);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index, 5u);  // 300 s before the one at 590 s
    EXPECT_DOUBLE_EQ(choice->owedSeconds, 300);

    entries[5].seconds = 700;
    entries[1].seconds = 600;
    // Everyone served: the furthest above, unless it keeps stalling.
    choice = NextItem(entries, 600);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index, 0u);
    EXPECT_FALSE(choice->owed);
    entries[0].stalled = 20;
    EXPECT_EQ(NextItem(entries, 600)->index, 2u);

    EXPECT_FALSE(NextItem({}, 600));
}

}  // namespace
}  // namespace tesseron::matrixgen
