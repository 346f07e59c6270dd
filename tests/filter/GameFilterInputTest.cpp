/*
 * Tests how a game's filter input is built and how drawings are read for an automatic scheme.
 * GameFilterInput copies the pool size, match count, settings and reference ticket into a
 * FilterInput. It fills the history from the drawings only when HistoryMatch is checked, with each
 * drawing sorted and cut to the match count. AutomaticSchemeDrawings returns the drawings oldest
 * first.
 */
#include "filter/core/FilterConditions.h"
#include "filter/core/GameFilterInput.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

// Newest first, as the store reads them; the middle one stored with fewer numbers.
const DrawRecord kDrawings[] = {
    {7, "3", "30 2 17 9 44 41", "", ""},
    {7, "2", "5 11 1", "", ""},
    {7, "1", "6 12 18 24 36 48", "", ""},
};

TEST(GameFilterInputTest, HistoryIsTheGamesDrawingsInStoreOrderOnlyWhenHistoryMatchIsChecked) {
    FilterSettings settings;
    const TicketNumbers reference{4, 8, 15, 16, 23, 42};
    const FilterInput unchecked = GameFilterInput(49, 6, settings, reference, kDrawings);
    EXPECT_EQ(unchecked.from, 49);
    EXPECT_EQ(unchecked.match, 6);
    EXPECT_EQ(unchecked.reference, reference);
    EXPECT_TRUE(unchecked.history.empty());

    settings.checks[kHistoryMatchCondition] = kChecked;
    // A match of 5 cuts each drawing to five numbers after sorting: "30 2 17 9 44 41" sorts to 2 9
    // 17 30 41 44 and keeps the first five, with the sixth slot left 0.
    const FilterInput checked = GameFilterInput(49, 5, settings, reference, kDrawings);
    EXPECT_EQ(checked.settings, settings);
    ASSERT_EQ(checked.history.size(), 3u);
    EXPECT_EQ(checked.history[0], (TicketNumbers{2, 9, 17, 30, 41, 0}));  // sorted, first 5 of them
    // The drawing stored with only three numbers fills three slots, and every slot past them holds
    // 0.
    EXPECT_EQ(checked.history[1], (TicketNumbers{1, 5, 11, 0, 0, 0}));
    EXPECT_EQ(checked.history[2], (TicketNumbers{6, 12, 18, 24, 36, 0}));
}

TEST(GameFilterInputTest, AutomaticSchemeReadsOldestFirst) {
    const auto drawings = AutomaticSchemeDrawings(kDrawings, 6);
    ASSERT_EQ(drawings.size(), 3u);
    // The last drawing in store order, which is the oldest, comes first; the newest comes last.
    // All six numbers are kept and sorted.
    EXPECT_EQ(drawings.front(), (TicketNumbers{6, 12, 18, 24, 36, 48}));
    EXPECT_EQ(drawings.back(), (TicketNumbers{2, 9, 17, 30, 41, 44}));
    // An empty drawing list gives no drawings rather than failing.
    EXPECT_TRUE(AutomaticSchemeDrawings({}, 6).empty());
}

}  // namespace
}  // namespace tesseron
