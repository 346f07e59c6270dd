/*
 * Checks the typed wheel numbers box by box, against the pool limit and against each other.
 */
#include "combos/core/WheelNumbers.h"

namespace tesseron {

int WheelPoolLimit(int poolSize) {
    // Any size outside 1..60, such as 0 for no game, falls back to 60; 45 stays 45.
    return poolSize >= 1 && poolSize <= kLargestWheelNumber ? poolSize : kLargestWheelNumber;
}

std::optional<WheelNumberFault> CheckWheelNumbers(std::span<const std::int16_t> numbers, int poolSize) {
    const int limit = WheelPoolLimit(poolSize);
    for (std::size_t box = 0; box < numbers.size(); ++box) {
        const int number = numbers[box];
        // The empty test comes first, so a 0 is reported as empty rather than outside the pool.
        if (number == 0) return WheelNumberFault{static_cast<int>(box), WheelNumberProblem::kEmpty, 0};
        if (number < 1 || number > limit)
            return WheelNumberFault{static_cast<int>(box), WheelNumberProblem::kOutsidePool, 0};
        // Earlier boxes are scanned from the start, so {5, 9, 5} reports box 2 as repeating box 0.
        for (std::size_t earlier = 0; earlier < box; ++earlier) {
            if (numbers[earlier] == number) {
                return WheelNumberFault{static_cast<int>(box), WheelNumberProblem::kRepeated,
                                        static_cast<int>(earlier)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tesseron
