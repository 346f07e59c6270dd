/*
 * Checks the hot and cold classification of drawn numbers: the threshold positions for each pool
 * and match size, ClassifyHotCold against a recount over the window HotColdWindow picks, and the
 * empty and bonus edge cases. It then checks the code that uses the groups: RandomHotColdChoice,
 * PlaceHotColdBoxes and NumbersForPad. Drawing builds records from plain number lists, and Groups
 * builds fixed groups whose value ranges tell a number's group.
 */
#include "common/NumberText.h"
#include "smart/core/HotCold.h"

#include <numeric>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace tesseron {
namespace {

// Gives each drawing its label as text and its numbers through ResultText, the form ParseResult
// reads back; the other text fields stay empty.
DrawRecord Drawing(int label, std::vector<int> numbers) {
    return DrawRecord{1, std::to_string(label), ResultText(numbers), "", ""};
}

TEST(HotColdTest, ThresholdPositionsFollowPoolAndMatch) {
    struct Case {
        int from, match, hot, cold;
    };
    // For 49 numbers with 6 drawn, the hot limit is the 8th largest count and the cold limit the
    // 40th.
    for (const Case& c : {Case{49, 6, 8, 40}, Case{35, 5, 7, 28}, Case{60, 7, 8, 51}, Case{10, 4, 2, 7}}) {
        EXPECT_EQ(HotPosition(c.from, c.match), c.hot) << c.from << "/" << c.match;
        EXPECT_EQ(ColdPosition(c.from, c.match), c.cold) << c.from << "/" << c.match;
    }
}

// The groups against their definition over random histories: the window is the 20 newest
// drawings, hot is at least the h-th largest count, cold at most the c-th.
TEST(HotColdTest, GroupsMatchTheDefinitionOverTheNewestTwentyDrawings) {
    std::mt19937 random(7);
    int withWarm = 0;
    for (int run = 0; run < 40; ++run) {
        const int from = run % 2 == 0 ? 49 : 35;
        const int match = run % 2 == 0 ? 6 : 5;
        // From 5 to 34 drawings, so some runs fit inside the 20-drawing window and others are cut
        // by it.
        const int drawings = 5 + static_cast<int>(random() % 30);
        std::vector<DrawRecord> newestFirst;
        // Labels count down, so the first record pushed is the newest and newestFirst keeps that
        // order.
        for (int label = drawings; label >= 1; --label) {
            std::vector<int> pool(static_cast<std::size_t>(from));
            std::iota(pool.begin(), pool.end(), 1);
            std::shuffle(pool.begin(), pool.end(), random);
            pool.resize(static_cast<std::size_t>(match));
            newestFirst.push_back(Drawing(1000 + label, pool));
        }
        const auto window = HotColdWindow(newestFirst);
        ASSERT_EQ(window.size(), std::min<std::size_t>(20, newestFirst.size()));
        EXPECT_EQ(window.back().lotissue, newestFirst.front().lotissue);  // oldest first, newest last

        std::vector<int> counts(static_cast<std::size_t>(from) + 1, 0);
        // The first window.size() records of newestFirst are the newest ones, so this recount does
        // not depend on the order the window comes back in.
        for (std::size_t i = 0; i < window.size(); ++i) {
            for (int number : ParseResult(newestFirst[i].result).numbers) {
                if (number > 0) ++counts[static_cast<std::size_t>(number)];
            }
        }
        // Position p is index p - 1 of the counts sorted largest first, so for 49/6 hotLimit is
        // sorted[7] and coldLimit is sorted[39]; every number tied with a limit joins that group.
        std::vector<int> sorted(counts.begin() + 1, counts.end());
        std::sort(sorted.rbegin(), sorted.rend());
        const int hotLimit = sorted[static_cast<std::size_t>(HotPosition(from, match) - 1)];
        const int coldLimit = sorted[static_cast<std::size_t>(ColdPosition(from, match) - 1)];

        const HotColdGroups groups = ClassifyHotCold(window, from, match);
        std::vector<std::int16_t> hot, cold, warm;
        for (int number = 1; number <= from; ++number) {
            const int count = counts[static_cast<std::size_t>(number)];
            if (count >= hotLimit) hot.push_back(static_cast<std::int16_t>(number));
            if (count <= coldLimit) cold.push_back(static_cast<std::int16_t>(number));
            // When coldLimit reaches hotLimit no count lies strictly between them, so warm stays
            // empty and a number can be both hot and cold.
            if (count > coldLimit && count < hotLimit) warm.push_back(static_cast<std::int16_t>(number));
        }
        EXPECT_EQ(groups.hot, hot);
        EXPECT_EQ(groups.cold, cold);
        EXPECT_EQ(groups.warm, warm);
        // The h largest counts all reach hotLimit, and positions c through from all lie at or
        // below coldLimit, so ties can only make the groups larger.
        EXPECT_GE(groups.hot.size(), static_cast<std::size_t>(HotPosition(from, match)));
        EXPECT_GE(groups.cold.size(), static_cast<std::size_t>(from - ColdPosition(from, match) + 1));
        withWarm += groups.warm.empty() ? 0 : 1;
    }
    EXPECT_GT(withWarm, 10);  // the random histories exercised all three groups
}

// With no drawings every count is 0, so both limits are 0 and each of the 35 numbers meets both.
TEST(HotColdTest, NoDrawingsMakeEveryNumberHotAndCold) {
    const HotColdGroups groups = ClassifyHotCold({}, 35, 5);
    EXPECT_EQ(groups.hot.size(), 35u);
    EXPECT_EQ(groups.cold.size(), 35u);
    EXPECT_TRUE(groups.warm.empty());
}

// A 6-number game counts only the first six positions, so number 6 has 1 while the seventh number
// and the bonus have 0; counts is indexed by the number itself.
TEST(HotColdTest, BonusNumbersAndPositionsBeyondMatchAreNotCounted) {
    DrawRecord drawing = Drawing(1, {1, 2, 3, 4, 5, 6, 7});
    drawing.result2 = "8";
    const HotColdGroups groups = ClassifyHotCold(std::vector<DrawRecord>{drawing}, 49, 6);
    EXPECT_EQ(groups.counts[6], 1);
    EXPECT_EQ(groups.counts[7], 0);
    EXPECT_EQ(groups.counts[8], 0);
}

// Hot members start at 1, cold at 20 and warm at 40, so with at most 19 hot and 20 cold members a
// value alone tells its group.
HotColdGroups Groups(int hot, int cold, int warm) {
    HotColdGroups groups;
    for (int i = 0; i < hot; ++i) groups.hot.push_back(static_cast<std::int16_t>(1 + i));
    for (int i = 0; i < cold; ++i) groups.cold.push_back(static_cast<std::int16_t>(20 + i));
    for (int i = 0; i < warm; ++i) groups.warm.push_back(static_cast<std::int16_t>(40 + i));
    return groups;
}

TEST(HotColdTest, RandomChoiceTakesTheWantedCountsOfEachGroup) {
    const HotColdGroups groups = Groups(9, 12, 20);
    struct Case {
        int hot, cold, warm;
        bool done;
    };
    const auto source = MakeSeededRandomSource(3);
    // Requests within the group sizes succeed, up to every member; one more than a group holds, or
    // a negative count, yields no choice.
    for (const Case& c : {Case{4, 1, 3, true}, Case{0, 1, 3, true}, Case{9, 12, 20, true}, Case{10, 1, 3, false},
                          Case{4, 13, 3, false}, Case{4, 1, 21, false}, Case{-1, 1, 3, false}}) {
        const auto chosen = RandomHotColdChoice(*source, groups, c.hot, c.cold, c.warm);
        ASSERT_EQ(chosen.has_value(), c.done) << c.hot << " " << c.cold << " " << c.warm;
        if (!chosen) continue;
        ASSERT_EQ(chosen->size(), static_cast<std::size_t>(c.hot + c.cold + c.warm));
        EXPECT_EQ(std::set<std::int16_t>(chosen->begin(), chosen->end()).size(), chosen->size());
        // The choice lists hot picks first, then cold, then warm, so a member's index decides
        // which group it must come from.
        for (std::size_t i = 0; i < chosen->size(); ++i) {
            const int number = (*chosen)[i];
            const int expectedGroup = i < static_cast<std::size_t>(c.hot)            ? 0
                                      : i < static_cast<std::size_t>(c.hot + c.cold) ? 1
                                                                                     : 2;
            EXPECT_EQ(number < 20 ? 0 : number < 40 ? 1 : 2, expectedGroup);
        }
    }
    std::vector<std::int16_t> ticked = *RandomHotColdChoice(*source, groups, 4, 1, 3);
    std::sort(ticked.begin(), ticked.end());
    const std::string text = TickedNumbersText(ticked);
    EXPECT_EQ(text.size(), 8u * 3 - 1);  // eight two-digit numbers, single blanks
    EXPECT_EQ(text.substr(0, 2), TwoDigit(ticked[0]));
}

TEST(HotColdTest, PlacementStartsEachGroupOnANewRowAfterAnEmptyRow) {
    // 9 hot numbers fill a row; the cold label then sits two rows lower.
    const HotColdPlacement placement = PlaceHotColdBoxes(Groups(9, 10, 0));
    EXPECT_EQ(placement.labelTop[0], 240);
    EXPECT_EQ(placement.labelTop[1], 240 + 2 * 360);
    EXPECT_EQ(placement.labelTop[2], 240 + 4 * 360);  // 10 cold: two rows, then the step
    // Boxes hold the hot members, then the cold ones, so index 18 is the tenth cold number; a
    // group's first row shares its label's top, as member 9 shows at 240.
    ASSERT_EQ(placement.boxes.size(), 19u);
    EXPECT_EQ(placement.boxes[0].left, 840);   // member 1: column 1
    EXPECT_EQ(placement.boxes[8].left, 3720);  // member 9: column 0
    EXPECT_EQ(placement.boxes[8].top, 240);
    EXPECT_EQ(placement.boxes[18].top, 240 + 3 * 360);  // the tenth cold number begins a row
}

// Numbers above the 35-number pool are left out, and the rest keep their order.
TEST(HotColdTest, SendingPassesOverNumbersOutsideThePool) {
    EXPECT_EQ(NumbersForPad(std::vector<std::int16_t>{3, 36, 12, 49}, 35), (std::vector<std::int16_t>{3, 12}));
}

}  // namespace
}  // namespace tesseron
