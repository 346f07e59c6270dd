/*
 * Checks how typed numbers and ticket text are turned into numbers and back. ParseTypedNumbers
 * splits on blanks, commas, semicolons and tabs. It refuses the whole text at the first item it
 * will not take, and reports that item. NumberedTicketLines numbers tickets from 1 with two-digit
 * values. TicketsFromText reads such lines back, skips blank lines and drops anything after "+".
 * NumbersOfTickets merges tickets into one ascending list without repeats.
 */
#include "combos/core/WheelTicketText.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

using Tickets = std::vector<std::vector<int>>;

TEST(WheelTicketTextTest, TypedNumbersAcceptSeparatorsAndNameTheFirstBadItem) {
    struct Case {
        const char* text;
        std::vector<int> numbers;  // empty with `bad` set: refused
        const char* bad;
    };
    const Case cases[] = {
        {"03 07 11", {3, 7, 11}, nullptr},
        {" 3,7;;11\t15 ", {3, 7, 11, 15}, nullptr},
        {"", {}, nullptr},
        {"5 5", {5, 5}, nullptr},  // repeats are the caller's to refuse
        {"3 7a 9", {}, "7a"},
        {"3 0 9", {}, "0"},
        {"3 -4", {}, "-4"},
        {"3 100", {}, "100"},
        {"3 0099", {}, "0099"},
    };
    // Refused items include 0, negative values, 100, trailing letters and the four-digit "0099".
    // Empty text gives an empty list, not an error.
    for (const Case& c : cases) {
        const auto parsed = ParseTypedNumbers(c.text);
        if (c.bad == nullptr) {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(*parsed, c.numbers) << c.text;
        } else {
            ASSERT_FALSE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed.error(), c.bad) << c.text;
        }
    }
}

TEST(WheelTicketTextTest, LinesAreNumberedAndReadBack) {
    const Tickets tickets{{1, 5, 9, 13}, {2, 10, 33, 45}};
    const auto lines = NumberedTicketLines(tickets);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "(1) 01 05 09 13");
    EXPECT_EQ(lines[1], "(2) 02 10 33 45");
    std::string file;
    // Joining with CRLF gives the file form that TicketsFromText has to read back as the same
    // tickets.
    for (const auto& line : lines) file += line + "\r\n";
    EXPECT_EQ(TicketsFromText(file), tickets);
}

TEST(WheelTicketTextTest, TicketFilesSkipBlankLinesAndBonusParts) {
    // Blank and all-space lines are skipped, a line with seven numbers keeps them all, and the
    // last line has no "(n)" prefix and no line ending.
    const std::string text = "(1) 01 02 03 04 05 06+07\r\n\r\n   \r\n(2) 02 03 04 05 06 07 08\n09 10 11 12 13 14";
    EXPECT_EQ(TicketsFromText(text), (Tickets{{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14}}));
    EXPECT_TRUE(TicketsFromText("").empty());
}

TEST(WheelTicketTextTest, NumbersOfTicketsAreAscendingAndDistinct) {
    // {9, 3, 5} and {5, 1, 9} merge into 1, 3, 5, 9, with 5 and 9 listed once.
    EXPECT_EQ(NumbersOfTickets(Tickets{{9, 3, 5}, {5, 1, 9}}), (std::vector<int>{1, 3, 5, 9}));
}

}  // namespace
}  // namespace tesseron
