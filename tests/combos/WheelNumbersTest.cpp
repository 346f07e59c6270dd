/*
 * Checks that CheckWheelNumbers names only the first faulty box among the entered numbers. It
 * gives the box's zero-based index and the kind of problem. For a repeat, it also gives the
 * earlier box that holds the same value. A pool of 0 falls back to WheelPoolLimit(0), which is 60.
 */
#include "combos/core/WheelNumbers.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

// In {5, 5, ..., 99} box 1 repeats box 0 and is reported before the out-of-pool 99 in box 7. In
// {1, 2, 3, 4, 8, 6, 7, 8} with pool 8, box 7 repeats box 4, so firstBox is 4. A 0 counts as
// empty, while -3 counts as outside the pool.
TEST(WheelNumbersTest, NamesTheFirstBoxAtFault) {
    const struct {
        std::vector<std::int16_t> numbers;
        int pool;
        std::optional<WheelNumberFault> fault;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 49}, 49, std::nullopt},
        {{5, 5, 3, 4, 5, 6, 7, 99}, 49, WheelNumberFault{1, WheelNumberProblem::kRepeated, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 99}, 49, WheelNumberFault{7, WheelNumberProblem::kOutsidePool, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 50}, 49, WheelNumberFault{7, WheelNumberProblem::kOutsidePool, 0}},
        {{1, 2, 0, 4, 5, 6, 7, 8}, 49, WheelNumberFault{2, WheelNumberProblem::kEmpty, 0}},
        {{1, 2, -3, 4, 5, 6, 7, 8}, 49, WheelNumberFault{2, WheelNumberProblem::kOutsidePool, 0}},
        // A box at fault for both reasons is named once, for the one the player sees first.
        {{1, 2, 3, 9, 5, 6, 7, 9}, 8, WheelNumberFault{3, WheelNumberProblem::kOutsidePool, 0}},
        {{1, 2, 3, 4, 8, 6, 7, 8}, 8, WheelNumberFault{7, WheelNumberProblem::kRepeated, 4}},
        // Without a game the pad's largest pool is the limit.
        {{1, 2, 3, 4, 5, 6, 7, 60}, 0, std::nullopt},
        {{1, 2, 3, 4, 5, 6, 7, 61}, 0, WheelNumberFault{7, WheelNumberProblem::kOutsidePool, 0}},
    };
    for (const auto& c : cases) {
        const auto fault = CheckWheelNumbers(c.numbers, c.pool);
        // ASSERT stops this case when only one side has a fault, so the dereferences below only
        // run when both do.
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << ::testing::PrintToString(c.numbers);
        if (!fault) continue;
        EXPECT_EQ(fault->box, c.fault->box) << ::testing::PrintToString(c.numbers);
        EXPECT_EQ(fault->problem, c.fault->problem) << ::testing::PrintToString(c.numbers);
        EXPECT_EQ(fault->firstBox, c.fault->firstBox) << ::testing::PrintToString(c.numbers);
    }
    EXPECT_EQ(WheelPoolLimit(0), 60);
    EXPECT_EQ(WheelPoolLimit(35), 35);
}

}  // namespace
}  // namespace tesseron
