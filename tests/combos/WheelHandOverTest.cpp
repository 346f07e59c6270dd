/*
 * Checks how ticket lines are turned back into rows of numbers and how such lines are matched
 * against a game's ticket size. HandOverRows drops everything up to the first ")", ends a row at
 * "+", reads each blank-separated item by its leading decimal value and keeps at most seven of
 * them. It also stops at the first empty line. HandOverFitsTicketSize holds only when every line
 * before that first empty line has exactly the asked-for count of numbers.
 */
#include "combos/core/WheelHandOver.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

using Rows = std::vector<std::vector<std::int16_t>>;

TEST(WheelHandOverTest, ReadsTicketLinesBackIntoRows) {
    struct Case {
        std::string line;
        std::vector<std::int16_t> row;
    };
    // In "(3) 02 04 06 08 10 12 +07 09" the "+" still ends the row after a blank, so neither 07
    // nor 09 is read.
    const Case cases[] = {
        {"(12) 01 05 09 13 20 33", {1, 5, 9, 13, 20, 33}},
        {"(3) 02 04 06 08 10 12+07", {2, 4, 6, 8, 10, 12}},  // the bonus part is dropped
        {"(3) 02 04 06 08 10 12 +07 09", {2, 4, 6, 8, 10, 12}},
        {"01 02 03 04 05 06", {1, 2, 3, 4, 5, 6}},               // no ")" at all
        {"(1)   07  08 09", {7, 8, 9}},                          // the rest is trimmed after each cut
        {"(1) 01 02 03 04 05 06 07 08", {1, 2, 3, 4, 5, 6, 7}},  // an eighth number has no room
        {"(9) 3x 12abc", {3, 12}},                               // leading decimal values
    };
    for (const Case& c : cases) {
        // Each line goes in as a one-line list, so exactly one row must come back for it.
        EXPECT_EQ(HandOverRows(std::vector<std::string>{c.line}), Rows{c.row}) << c.line;
    }
}

TEST(WheelHandOverTest, StopsAtTheFirstEmptyLine) {
    // The third line is empty, so the fourth, "(3) ...", is never read.
    const std::vector<std::string> lines{"(1) 01 02 03 04 05 06", "(2) 02 03 04 05 06 07", "", "(3) 03 04 05 06 07 08"};
    EXPECT_EQ(HandOverRows(lines), (Rows{{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}));
    EXPECT_TRUE(HandOverRows(std::vector<std::string>{}).empty());
}

TEST(WheelHandOverTest, SevenNumberTicketsKeepAllSeven) {
    // Seven numbers fit whole; an eighth, as in the first test, is cut off.
    EXPECT_EQ(HandOverRows(std::vector<std::string>{"(1) 01 02 03 04 05 06 07"}), (Rows{{1, 2, 3, 4, 5, 6, 7}}));
}

TEST(WheelHandOverTest, FitsOnlyTicketsOfTheGamesSize) {
    const std::vector<std::string> six{"(1) 01 02 03 04 05 06", "(2) 02 03 04 05 06 07+09"};
    const std::vector<std::string> mixed{"(1) 01 02 03 04 05 06", "(2) 02 03 04 05 06 07 08"};
    const std::vector<std::string> eight{"(1) 01 02 03 04 05 06 07 08"};
    const std::vector<std::string> padded{"(1)   01  02 03 04 05 06  "};
    const std::vector<std::string> stopsAtEmpty{"(1) 01 02 03 04 05", "", "(3) 01"};
    const std::vector<std::string> none;
    // lines is a reference to the vectors declared above, which live until the loop ends. For
    // stopsAtEmpty, only "(1) 01 02 03 04 05" is checked, so a match of 5 fits.
    const struct {
        const char* label;
        const std::vector<std::string>& lines;
        int match;
        bool fits;
    } cases[] = {
        {"6 into 6", six, 6, true},  {"6 into 7", six, 7, false},
        {"6 into 5", six, 5, false}, {"mixed", mixed, 6, false},
        {"mixed", mixed, 7, false},  {"8 into 7", eight, 7, false},
        {"blanks", padded, 6, true}, {"to first empty", stopsAtEmpty, 5, true},
        {"nothing", none, 6, false}, {"match 0", six, 0, false},
    };
    // A fit also needs at least one line and a nonzero match: both "nothing" and "match 0" give
    // false.
    for (const auto& c : cases)
        EXPECT_EQ(HandOverFitsTicketSize(c.lines, c.match), c.fits) << c.label << " " << c.match;
}

}  // namespace
}  // namespace tesseron
