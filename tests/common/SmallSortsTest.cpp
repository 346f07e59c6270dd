/*
 * Tests BubbleSortAscending in place on int16 spans, an empty span included, and RemoveRepeats,
 * which keeps one copy of each equal string.
 */
#include "common/SmallSorts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tesseron {
namespace {

TEST(BubbleSortTest, SortsAscending) {
    std::vector<std::int16_t> values{7, 12, 3, 41, 25, 19};
    BubbleSortAscending(std::span<std::int16_t>(values));
    EXPECT_EQ(values, (std::vector<std::int16_t>{3, 7, 12, 19, 25, 41}));
    std::vector<std::int16_t> none;
    BubbleSortAscending(std::span<std::int16_t>(none));
    EXPECT_TRUE(none.empty());
}

TEST(RemoveRepeatsTest, KeepsTheLastOfEqualEntriesInOrder) {
    // USA at 0 and 2 keeps index 2, UK at 1 and 4 keeps index 4, so the survivors follow their
    // last places: USA, Brazil, UK.
    const std::vector<std::string> countries{"USA", "UK", "USA", "Brazil", "UK"};
    EXPECT_EQ(RemoveRepeats(std::span<const std::string>(countries)),
              (std::vector<std::string>{"USA", "Brazil", "UK"}));
}

}  // namespace
}  // namespace tesseron
