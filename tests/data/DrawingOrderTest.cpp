#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "data/core/DrawingOrder.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tesseron {
namespace {

// Dates (day numbers in the range or date texts) by date, then whole numbers by value, then
// other labels as text.
const std::vector<std::string> kOrderedLabels = {
    "1982-06-12",                                                       // a date text before the range is still a date
    "36526",                                                            // 2000-01-01
    "2008-05-03",                                                       // day 39571
    "39572",                                                            // 2008-05-04
    "2009/3/18",                                                        // day 39890
    "73050",                                                            // 2099-12-31
    "7",          "9",       "10",      "999",     "1000",    "36525",  // below the range: a number
    "73051",      "2008001", "2008002", "2009100", "Draw 10", "Draw 9", "x",
};

TEST(DrawingOrderTest, OrdersMixedLabelsDatesNumbersThenText) {
    std::vector<std::string> shuffled = kOrderedLabels;
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::vector<std::string> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end(), DrawingLabelLess{});
        ASSERT_EQ(sorted, kOrderedLabels);
    }
}

TEST(DrawingOrderTest, EqualKeysStillHaveAFixedOrder) {
    EXPECT_EQ(CompareDrawingLabels("39571", "39571"), 0);
    // Same day, written two ways; same number with a leading zero: decided by the text, both ways round.
    EXPECT_EQ(CompareDrawingLabels("39571", "2008-05-03"), -CompareDrawingLabels("2008-05-03", "39571"));
    EXPECT_NE(CompareDrawingLabels("39571", "2008-05-03"), 0);
    EXPECT_LT(CompareDrawingLabels("007", "7"), 0);
    EXPECT_LT(CompareDrawingLabels("6", "007"), 0) << "value first, text only on a tie";
    // Numbers longer than any machine word still compare by value.
    EXPECT_LT(CompareDrawingLabels("99999999999999999999", "100000000000000000000"), 0);
}

TEST(DrawingOrderTest, TheStoreOrdersDrawingsByTheSameRule) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database.has_value()) << database.error().message;
    constexpr std::int64_t kGame = 9001;
    // Drawing numbers 1 to 20: as text, 9 would be the newest.
    for (int label = 1; label <= 20; ++label) {
        ASSERT_TRUE(
            database->Execute("INSERT INTO FL_Issue (cpid, lotissue, result) VALUES (?, ?, '01 02 03 04 05 06')",
                              {kGame, std::to_string(label)}));
    }
    auto drawings = ReadDrawings(*database, static_cast<std::int32_t>(kGame));
    ASSERT_TRUE(drawings.has_value());
    ASSERT_EQ(drawings->size(), 20u);
    EXPECT_EQ(drawings->front().lotissue, "20");
    EXPECT_EQ(drawings->back().lotissue, "1");

    // The collation is there for any query of the connection.
    auto rows =
        database->Query("SELECT lotissue FROM FL_Issue WHERE cpid = ? ORDER BY lotissue COLLATE DRAWORDER", {kGame});
    ASSERT_TRUE(rows.has_value());
    std::vector<std::string> labels;
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) labels.push_back(rows->Text("lotissue"));
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end(), DrawingLabelLess{}));
    EXPECT_EQ(labels[8], "9");
    EXPECT_EQ(labels[9], "10");
}

}  // namespace
}  // namespace tesseron
