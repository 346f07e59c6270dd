#include "data/core/DrawDatabase.h"
#include "data/core/DrawLabel.h"
#include "data/core/DrawRecord.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(ShippedHistoryTest, NewStoreHoldsThreeRealHistoriesNewestFirst) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database);
    const struct {
        int cpid;
        std::size_t drawings;
        int match;
    } games[] = {{18, 4210, 6}, {2, 1029, 7}, {9, 1871, 5}};
    for (const auto& game : games) {
        auto drawings = ReadDrawings(*database, game.cpid);
        ASSERT_TRUE(drawings);
        ASSERT_EQ(drawings->size(), game.drawings) << game.cpid;
        for (const DrawRecord& drawing : *drawings) {
            ASSERT_EQ(ParseResult(drawing.result).count, game.match) << drawing.result;
            ASSERT_FALSE(drawing.result2.empty());
        }
        // Newest first: every label's date is after the next one's.
        for (std::size_t i = 0; i + 1 < drawings->size(); ++i) {
            ASSERT_GT((*drawings)[i].lotissue, (*drawings)[i + 1].lotissue);
        }
    }
    // Canada Lotto 6/49's first drawing predates 2000 and keeps its typed label; its newest is a day number.
    auto lotto649 = ReadDrawings(*database, 18);
    EXPECT_EQ(lotto649->back().lotissue, "1982-06-12");
    EXPECT_EQ(lotto649->back().result, "03 11 12 14 41 43");
    EXPECT_EQ(lotto649->back().result2, "13");
    EXPECT_TRUE(LabelDate(lotto649->front().lotissue).has_value());
    EXPECT_TRUE(ReadDrawings(*database, 1)->empty());
}

}  // namespace
}  // namespace tesseron
