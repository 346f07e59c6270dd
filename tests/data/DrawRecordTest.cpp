#include "data/core/DrawRecord.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

std::vector<int> Numbers(const ParsedResult& parsed) {
    return std::vector<int>(parsed.numbers.begin(), parsed.numbers.begin() + parsed.count);
}

TEST(ParseResultTest, ReadsSortsAndCountsTheItems) {
    const struct {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"  7 12  3 41  25 19 ", {3, 7, 12, 19, 25, 41}},
        {"01 07 12 23 35 41", {1, 7, 12, 23, 35, 41}},
        {"", {0}},                                        // an empty text is one item 0
        {"05 01,07 09", {1, 5, 9}},                       // a comma is not a separator: "01,07" reads as 1
        {"x 3", {0, 3}},                                  // an item without digits reads as 0
        {"9 8 7 6 5 4 3 2 1", {2, 3, 4, 5, 6, 7, 8, 9}},  // beyond eight items only eight are kept
    };
    for (const auto& c : cases) EXPECT_EQ(Numbers(ParseResult(c.text)), c.numbers) << c.text;
}

TEST(ParseResultTest, PositionsTheTextLacksAreZeroNotLeftOvers) {
    ParseResult("10 20 30 40 50 60 70");
    const ParsedResult shorter = ParseResult("05 06");
    for (std::size_t slot = 2; slot < shorter.numbers.size(); ++slot) EXPECT_EQ(shorter.numbers[slot], 0);
}

TEST(ResultTextTest, WritesTwoDigitNumbersWithSingleBlanks) {
    EXPECT_EQ(ResultText({3, 7, 12}), "03 07 12");
    EXPECT_EQ(ResultText({}), "");
}

}  // namespace
}  // namespace tesseron
