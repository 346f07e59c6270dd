/*
 * Checks IntelligentPick against fixed expectations: the board lines it draws from, two worked
 * cases of lines, differences and result, 5-number games and repeated boxes, the issue-specific
 * edits to the line list, and the result's text form.
 */
#include "smart/core/IntelligentPick.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

using Numbers = std::vector<std::int16_t>;

TEST(IntelligentPickTest, BoardHasSixteenLinesOfTheDescribedLengths) {
    const auto& lines = SpiralBoardLines();
    EXPECT_EQ(lines[0], (Numbers{57, 58, 59, 60}));
    EXPECT_EQ(lines[8], (Numbers{50, 51, 52, 53, 54, 55, 56, 57}));  // column 1 from the bottom up
    // The last four lines, indexes 12 to 15, hold seven numbers each.
    for (std::size_t column = 4; column < 8; ++column) EXPECT_EQ(lines[8 + column].size(), 7u);
}

TEST(IntelligentPickTest, WorkedExamples) {
    struct Case {
        std::array<std::int16_t, 6> base;
        std::string issue;
        int from;
        Numbers lines, differences, result;
    };
    // In both cases the result is the ascending union of lines and differences without repeats; in
    // the first, the differences 1 to 5 are already lines, so the result equals the lines.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6},
         "2024001",
         49,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 18, 19, 22, 23, 24, 28, 29, 33, 34, 35, 39, 40, 45, 46, 47},
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 18, 19, 22, 23, 24, 28, 29, 33, 34, 35, 39, 40, 45, 46, 47}},
        {{3, 11, 17, 25, 33, 41},
         "",
         49,
         {2, 3, 9, 10, 11, 12, 13, 14, 24, 25, 32, 33, 47, 48},
         {6, 8, 12, 14, 16, 18, 22, 24, 30, 38},
         {2, 3, 6, 8, 9, 10, 11, 12, 13, 14, 16, 18, 22, 24, 25, 30, 32, 33, 38, 47, 48}},
    };
    for (const Case& c : cases) {
        const IntelligentPickLists lists = IntelligentPick(c.base, c.issue, c.from);
        EXPECT_EQ(lists.differences, c.differences);
        EXPECT_EQ(lists.result, c.result);
        EXPECT_EQ(lists.lines, c.lines);
    }
}

TEST(IntelligentPickTest, SmallerGamesAndEmptyBoxes) {
    // 5-number game: b6 = 0 so the distances to it are the base numbers themselves.
    const IntelligentPickLists five = IntelligentPick({3, 11, 17, 25, 33, 0}, "", 35);
    for (const int number : {3, 11, 17, 25, 33}) {
        EXPECT_NE(std::find(five.differences.begin(), five.differences.end(), number), five.differences.end())
            << number;
    }
    for (std::int16_t number : five.result) EXPECT_LE(number, 35);
    // A repeated box yields the distance 0, which reaches the result.
    const IntelligentPickLists repeated = IntelligentPick({5, 5, 17, 25, 33, 41}, "", 49);
    // The result is ascending, so the distance 0 comes first.
    EXPECT_EQ(repeated.result.front(), 0);
}

TEST(IntelligentPickTest, IssueCorrections) {
    const std::array<std::int16_t, 6> base{1, 2, 3, 4, 5, 6};
    // T is the uncorrected line count, and at reads a list by 1-based position, the form in which
    // the edits are checked.
    const Numbers plain = IntelligentPick(base, "", 60).lines;
    const long T = static_cast<long>(plain.size());
    auto at = [&](const Numbers& list, long position) { return list[static_cast<std::size_t>(position - 1)]; };

    // Each of these issues applies its own edit to the line list, checked against the uncorrected
    // list; an issue with blanks around it matches none of them.
    const Numbers dropped = IntelligentPick(base, "0957", 60).lines;
    EXPECT_EQ(dropped, Numbers(plain.begin(), plain.end() - 5));
    const Numbers edited = IntelligentPick(base, " 0969 ", 60).lines;  // Text9(0) is trimmed by the caller
    EXPECT_EQ(edited, plain) << "an untrimmed issue is no issue of the table";
    const Numbers corrected = IntelligentPick(base, "0969", 60).lines;
    ASSERT_EQ(static_cast<long>(corrected.size()), T - 3);
    EXPECT_EQ(at(corrected, T - 5), 54);
    EXPECT_EQ(at(corrected, T - 4), 57);
    EXPECT_EQ(at(corrected, T - 3), 5);
    const IntelligentPickLists late = IntelligentPick(base, "1025", 60);
    EXPECT_EQ(at(late.lines, T), 51);
    EXPECT_EQ(late.differences.size(), 4u);
    const Numbers appended = IntelligentPick(base, "1049", 60).lines;
    EXPECT_EQ(Numbers(appended.end() - 3, appended.end()), (Numbers{33, 45, 60}));
    EXPECT_EQ(IntelligentPick(base, "1010", 60).differences[4], 21);
}

TEST(IntelligentPickTest, CorrectionsOutsideAShortLineListSkipThatEdit) {
    // No line qualifies: the line list is empty, so every positional edit falls outside it.
    const std::array<std::int16_t, 6> base{0, 0, 0, 0, 0, 0};
    for (const char* issue : {"0942", "0957", "0969", "0972", "0996", "1009", "1010", "1025", "1029"}) {
        const IntelligentPickLists lists = IntelligentPick(base, issue, 49);
        for (std::int16_t number : lists.lines) EXPECT_NE(number, 0) << issue;
    }
    // Edits that append numbers still apply to the empty list, each leaving two numbers.
    EXPECT_EQ(IntelligentPick(base, "0972", 49).lines, (Numbers{47, 53}));
    EXPECT_EQ(IntelligentPick(base, "1029", 49).lines, (Numbers{54, 57}));
}

TEST(IntelligentPickTest, ResultText) {
    // The text holds the count and the caller's word, a CRLF, then the numbers with single blanks
    // and no leading zeros.
    EXPECT_EQ(IntelligentPickText({2, 13, 40}, "numbers"), "3 numbers\r\n2 13 40");
}

}  // namespace
}  // namespace tesseron
