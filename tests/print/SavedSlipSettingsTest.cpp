// The bet-slip settings of each game through the real saved-state store: kept, read back,
// absent in a store saved before they existed, and a damaged value giving way to the default.

#include "data/core/SavedState.h"
#include "data/core/StateStore.h"
#include "print/core/SavedSlipSettings.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace tesseron {
namespace {

// Two games' slip settings are saved beside a window row, and both must come back with all five
// fields intact.
TEST(SavedSlipSettingsTest, EveryGameKeepsItsOwnSettingsBesideTheOtherRows) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    std::map<std::int32_t, SlipSettings> byGame;
    // Fields in order: panels, mark, offsetX, offsetY, columns, matching the checks below.
    byGame[18] = SlipSettings{3, MarkShape::Dot, -1.5, 2.25, 0};
    byGame[7] = SlipSettings{8, MarkShape::Box, 0.0, -30.0, 7};
    SavedState saved;
    saved.window = WindowRow{2, 18};
    // SavedSlipRows turns the map into store rows, and SlipSettingsByGame turns rows back into a
    // map keyed by game.
    saved.printSlips = SavedSlipRows(byGame);
    ASSERT_TRUE(WriteSavedState(*store, saved));

    auto read = ReadSavedState(*store);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->window);
    EXPECT_EQ(read->window->cpid, 18);
    const auto restored = SlipSettingsByGame(read->printSlips);
    ASSERT_EQ(restored.size(), 2u);
    for (const auto& [cpid, settings] : byGame) {
        SCOPED_TRACE(cpid);
        const SlipSettings& back = restored.at(cpid);
        EXPECT_EQ(back.panels, settings.panels);
        EXPECT_EQ(back.mark, settings.mark);
        EXPECT_DOUBLE_EQ(back.offsetX, settings.offsetX);
        EXPECT_DOUBLE_EQ(back.offsetY, settings.offsetY);
        EXPECT_EQ(back.columns, settings.columns);
    }
}

TEST(SavedSlipSettingsTest, StoreSavedBeforeSlipSettingsLoadsWithDefaults) {
    // A store as earlier versions wrote it: the four rows and nothing else.
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    // Only a window row ('bluesel') and a conditions row ('fangan') are put back. Reading must
    // still succeed, with no slip rows.
    ASSERT_TRUE(store->Execute("DELETE FROM lastsave"));
    ASSERT_TRUE(store->Execute("INSERT INTO lastsave (No31, No36, key) VALUES ('2', '18', 'bluesel')"));
    ASSERT_TRUE(store->Execute("INSERT INTO lastsave (No1, key) VALUES ('1', 'fangan')"));
    auto read = ReadSavedState(*store);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->window && read->conditions);
    EXPECT_TRUE(read->printSlips.empty());
    const SlipSettings defaults;
    // operator[] on a game with no row gives default-constructed settings.
    const SlipSettings none = SlipSettingsByGame(read->printSlips)[18];
    EXPECT_EQ(none.panels, defaults.panels);
    EXPECT_EQ(none.mark, defaults.mark);
}

// Each value is judged alone: a bad one takes its default while the rest keep what was stored.
// Marks 1 and 2 give Box and Dot, while 3 and -1 fall back. An offset of -30 is kept, but 30.5 and
// -99 fall back. Columns 0, 7 and 9 are kept, but 21, -1 and 6.5 fall back. A fractional panel
// count falls back, while "3" for an offset reads as 3.0.
TEST(SavedSlipSettingsTest, DamagedValueFallsBackToItsDefaultAlone) {
    struct Case {
        const char* what;
        const char* panels;
        const char* mark;
        const char* offsetX;
        const char* offsetY;
        const char* columns;
        SlipSettings expected;
    };
    const SlipSettings d;
    // clang-format off
    const Case cases[] = {
        {"all good",            "4",   "2",  "-2.5", "1",     "9",   {4, MarkShape::Dot, -2.5, 1.0, 9}},
        {"blank texts",         "",    "",   "",     "",      "",    d},
        {"text, not numbers",   "abc", "x",  "1mm",  "NaN",   "--",  d},
        {"out of range",        "0",   "3",  "30.5", "-99",   "21",  d},
        {"not whole",           "2.5", "1.5","3",    "4",     "6.5", {d.panels, d.mark, 3.0, 4.0, d.columns}},
        {"huge and infinite",   "1e300","-1","inf",  "1e400", "-1",  d},
        {"one damaged of five", "12",  "1",  "oops", "-30",   "0",   {12, MarkShape::Box, 0.0, -30.0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        auto store = OpenStateStore(folder.Path());
        ASSERT_TRUE(store);
        // No1 holds the game and No2 to No6 the five values, bound as text through the
        // placeholders.
        ASSERT_TRUE(
            store->Execute("INSERT INTO lastsave (No1, No2, No3, No4, No5, No6, key) "
                           "VALUES ('5', ?, ?, ?, ?, ?, 'printslip')",
                           {std::string(c.panels), std::string(c.mark), std::string(c.offsetX), std::string(c.offsetY),
                            std::string(c.columns)}));
        auto read = ReadSavedState(*store);
        ASSERT_TRUE(read);
        const auto byGame = SlipSettingsByGame(read->printSlips);
        // Even with every value damaged, game 5 keeps its entry.
        ASSERT_EQ(byGame.count(5), 1u);
        const SlipSettings& got = byGame.at(5);
        EXPECT_EQ(got.panels, c.expected.panels);
        EXPECT_EQ(got.mark, c.expected.mark);
        EXPECT_DOUBLE_EQ(got.offsetX, c.expected.offsetX);
        EXPECT_DOUBLE_EQ(got.offsetY, c.expected.offsetY);
        EXPECT_EQ(got.columns, c.expected.columns);
    }
}

TEST(SavedSlipSettingsTest, RowWithoutAReadableGameIsSkipped) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    // An empty, non-numeric, negative or fractional game id is unreadable, so each such row is
    // dropped and printSlips stays empty.
    for (const char* cpid : {"", "x", "-3", "2.5"}) {
        ASSERT_TRUE(
            store->Execute("INSERT INTO lastsave (No1, No2, key) VALUES (?, '3', 'printslip')", {std::string(cpid)}));
    }
    auto read = ReadSavedState(*store);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->printSlips.empty());
}

}  // namespace
}  // namespace tesseron
