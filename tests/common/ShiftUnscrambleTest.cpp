/*
 * Tests the byte shift pair: ShiftUnscramble lowers each byte by k, and unscrambling what
 * ShiftScramble made with the same k gives back all 256 byte values at the same length.
 */
#include "common/ShiftUnscramble.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(ShiftUnscrambleTest, LowersEveryByteByK) {
    EXPECT_EQ(ShiftUnscramble("bcd", 1), "abc");
    EXPECT_EQ(ShiftUnscramble("", 5), "");
    EXPECT_EQ(ShiftUnscramble("a", 0), "a");
}

TEST(ShiftUnscrambleTest, ScrambleAndUnscrambleAreInverseForEveryByte) {
    std::string all;
    for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
    // Shifts of 200 and 255 carry most bytes past 255, so the round trip also covers wrap-around.
    for (int k : {1, 17, 200, 255}) {
        const std::string scrambled = ShiftScramble(all, k);
        EXPECT_EQ(scrambled.size(), all.size());
        EXPECT_EQ(ShiftUnscramble(scrambled, k), all) << k;
    }
}

}  // namespace
}  // namespace tesseron
