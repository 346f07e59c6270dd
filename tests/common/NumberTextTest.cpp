/*
 * Pins down the number helpers used to read and print ticket text. The tests cover the leading
 * decimal value of a string and rounding half to even, and they cover clamping to 16- and 32-bit
 * range. They also cover zero padding to two digits and trimming spaces from both ends.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(LeadingValueTest, ReadsTheLeadingDecimalValue) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12}, {" 7", 7},     {"", 0},      {"2.5", 2.5}, {"abc", 0}, {"05", 5},
        {"-3x", -3},   {"  41 ", 41}, {"01,07", 1}, {".5", 0.5},  {"7.", 7},  {"+8", 8},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingValue(c.text), c.value) << c.text;
}

TEST(RoundHalfEvenTest, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    // A tie goes to the even neighbour whatever the sign, so -2.5 gives -2, not -3.
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(2.5001), 3);
}

TEST(LeadingIntTest, ClampsToTheIntegerRange) {
    EXPECT_EQ(LeadingInt16("99999"), 32767);
    EXPECT_EQ(LeadingInt16("-99999"), -32768);
    // Fractions are cut, not rounded, and values beyond the range clamp to its ends.
    EXPECT_EQ(LeadingInt16("12.5"), 12);
    EXPECT_EQ(LeadingInt32("4294967296"), 2147483647);
}

TEST(TwoDigitTest, PadsToTwoDigits) {
    EXPECT_EQ(TwoDigit(3), "03");
    EXPECT_EQ(TwoDigit(0), "00");
    EXPECT_EQ(TwoDigit(45), "45");
    EXPECT_EQ(TwoDigit(123), "123");
    // Only the digits are padded: 123 stays as it is and -5 becomes "-05".
    EXPECT_EQ(TwoDigit(-5), "-05");
}

TEST(TrimBlanksTest, RemovesOnlyBlanksAtBothEnds) {
    EXPECT_EQ(TrimBlanks("  7 12 "), "7 12");
    EXPECT_EQ(TrimBlanks("   "), "");
    // Only spaces count as blanks, so a leading tab is kept.
    EXPECT_EQ(TrimBlanks("\t7"), "\t7");
}

}  // namespace
}  // namespace tesseron
