#include "data/core/DrawCursor.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

DrawRecord Drawing(const char* label, const char* result) { return DrawRecord{1, label, result, "", ""}; }

TEST(DrawCursorTest, BrowsingStopsAtTheOldestAndTheNewest) {
    DrawCursor cursor;
    ASSERT_TRUE(cursor.Reload({Drawing("3", "03"), Drawing("2", "02")}));
    EXPECT_EQ(cursor.Current()->lotissue, "3");
    cursor.MoveOlder();
    EXPECT_EQ(cursor.Current()->lotissue, "2");
    cursor.MoveOlder();  // the oldest shows again
    EXPECT_EQ(cursor.Current()->lotissue, "2");
    cursor.MoveNewer();
    cursor.MoveNewer();
    EXPECT_EQ(cursor.Current()->lotissue, "3");
    // An empty reload keeps what was there.
    EXPECT_FALSE(cursor.Reload({}));
    EXPECT_EQ(cursor.Current()->lotissue, "3");
}

TEST(DrawCursorTest, PagesAreReadOnAsTheCursorNearsTheirEnd) {
    auto page = [](std::vector<DrawRecord> drawings, bool complete) {
        DrawingPage read;
        read.last = DrawingPosition{drawings.back().lotissue, 1};
        read.drawings = std::move(drawings);
        read.complete = complete;
        return read;
    };
    DrawCursor cursor;
    ASSERT_TRUE(cursor.ReloadPage(page({Drawing("5", "05"), Drawing("4", "04")}, false)));
    EXPECT_TRUE(cursor.NeedsOlder(2));
    EXPECT_FALSE(cursor.NeedsOlder(1));
    EXPECT_EQ(cursor.LastRead()->lotissue, "4");
    cursor.Append(page({Drawing("3", "03"), Drawing("2", "02")}, false));
    EXPECT_EQ(cursor.LastRead()->lotissue, "2");
    cursor.MoveOlder();
    cursor.MoveOlder();
    cursor.MoveOlder();
    EXPECT_EQ(cursor.Current()->lotissue, "2");
    EXPECT_TRUE(cursor.NeedsOlder(1));
    // An empty page marks the end: the oldest then shows again, as with a whole history.
    cursor.Append(DrawingPage{});
    EXPECT_FALSE(cursor.NeedsOlder(5));
    cursor.MoveOlder();
    EXPECT_EQ(cursor.Current()->lotissue, "2");
    // A whole history never asks for more.
    ASSERT_TRUE(cursor.Reload(std::vector<DrawRecord>{Drawing("1", "01")}));
    EXPECT_FALSE(cursor.NeedsOlder(5));
}

TEST(FiveDrawAverageTest, RoundsHalvesUpAndRepeatsTheOldestForShortHistories) {
    // Column values 10, 11, 12, 13, 17: sum 63, average 12.6 -> 13; 62 would give 12.
    const std::vector<DrawRecord> five{Drawing("5", "10 20"), Drawing("4", "11 20"), Drawing("3", "12 20"),
                                       Drawing("2", "13 20"), Drawing("1", "17 22")};
    EXPECT_EQ(FiveDrawAverage(five, 0, 2), (std::vector<int>{13, 20}));  // 102 / 5 = 20.4
    // Two drawings: the newest once and the older one four times.
    const std::vector<DrawRecord> two{Drawing("2", "10 30"), Drawing("1", "20 31")};
    EXPECT_EQ(FiveDrawAverage(two, 0, 2), (std::vector<int>{18, 31}));  // 90/5 = 18, 154/5 = 30.8
    EXPECT_EQ(FiveDrawAverage(two, 1, 2), (std::vector<int>{20, 31}));
    // A drawing with fewer numbers than match counts 0 for the missing positions.
    EXPECT_EQ(FiveDrawAverage({Drawing("1", "10")}, 0, 2), (std::vector<int>{10, 0}));
    EXPECT_TRUE(FiveDrawAverage({}, 0, 6).empty());
}

}  // namespace
}  // namespace tesseron
