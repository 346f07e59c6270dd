/*
 * Tests how SavedState is read from and written to the state store's lastsave table.
 * ReadSavedState returns four optional parts (pad, window, conditions and limits), and
 * WriteSavedState stores each part that is present as its own row. The tests cover the first-run
 * defaults, a full round trip, a table with no rows, and a save that fails partway through.
 */
#include "data/core/SavedState.h"
#include "data/core/StateStore.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

// A new store already holds a window row for game 18 on tab 1, and no other part.
TEST(SavedStateTest, FirstRunOpensGame18OnTheCombinationTab) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    auto state = ReadSavedState(*store);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->window);
    EXPECT_EQ(state->window->cpid, 18);
    EXPECT_EQ(state->window->tab, 1);
    EXPECT_FALSE(state->pad);
    EXPECT_FALSE(state->conditions);
    EXPECT_FALSE(state->limits);
}

// Limits come back as numbers in text form: "05" becomes "5", "" becomes "0", and "2.5" stays as
// it is. The pad's bonus text "05" keeps its leading zero. Four parts present give exactly four
// lastsave rows.
TEST(SavedStateTest, RoundTripKeepsEveryRowAndReadsLimitsAsNumbers) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    SavedState saved;
    saved.pad = PadRow{};
    saved.pad->checked[1] = 1;   // 02
    saved.pad->checked[16] = 1;  // 17
    saved.pad->bonusTexts[0] = "05";
    // The restored checks show the order: tab 3 first, then cpid 7.
    saved.window = WindowRow{3, 7};
    saved.conditions = ConditionRow{};
    saved.conditions->checked[34] = 1;
    saved.limits = LimitRow{};
    saved.limits->texts[0] = "05";
    saved.limits->texts[1] = "";
    saved.limits->texts[2] = "2.5";
    saved.limits->texts[69] = "120";
    ASSERT_TRUE(WriteSavedState(*store, saved));

    auto restored = ReadSavedState(*store);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->pad->checked, saved.pad->checked);
    EXPECT_EQ(restored->pad->bonusTexts[0], "05");
    EXPECT_EQ(restored->window->tab, 3);
    EXPECT_EQ(restored->window->cpid, 7);
    EXPECT_EQ(restored->conditions->checked, saved.conditions->checked);
    EXPECT_EQ(restored->limits->texts[0], "5");
    EXPECT_EQ(restored->limits->texts[1], "0");
    EXPECT_EQ(restored->limits->texts[2], "2.5");
    EXPECT_EQ(restored->limits->texts[69], "120");
    EXPECT_EQ(store->Query("SELECT * FROM lastsave")->RecordCount(), 4u);
}

// With no rows, every part reads as absent. Even the window does not fall back to the first-run
// game 18.
TEST(SavedStateTest, MissingRowsRestoreNothingOfTheirOwn) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Execute("DELETE FROM lastsave"));
    auto state = ReadSavedState(*store);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->window || state->pad || state->conditions || state->limits);
}

// The save is all or nothing. The rows it already deleted come back when an insert fails, so the
// old window (game 18) survives rather than the new 4/9.
TEST(SavedStateTest, FailedSaveLeavesThePreviousStateWhole) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store);
    // A trigger stands for a failure in the middle of the save, after the old rows are deleted.
    ASSERT_TRUE(
        store->ExecuteScript("CREATE TRIGGER fail_guolv BEFORE INSERT ON lastsave WHEN NEW.key = 'guolv' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    SavedState saved;
    saved.window = WindowRow{4, 9};
    saved.limits = LimitRow{};
    EXPECT_FALSE(WriteSavedState(*store, saved));
    auto state = ReadSavedState(*store);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->window);
    EXPECT_EQ(state->window->cpid, 18);  // the state before the failed save
}

}  // namespace
}  // namespace tesseron
