#pragma once
// The numbers typed into the wheel's boxes, checked before anything is wheeled: a number
// typed twice would put the same number twice on a ticket, and one outside the pool could
// never be drawn, so either makes every ticket that carries it worthless.

#include <cstdint>
#include <optional>
#include <span>

namespace tesseron {

enum class WheelNumberProblem {
    kEmpty,        // the box reads 0: empty or not a number
    kOutsidePool,  // below 1 or above the pool size
    kRepeated,     // the number of an earlier box
};

struct WheelNumberFault {
    int box = 0;  // 0-based index of the box at fault (Txtsh index)
    WheelNumberProblem problem = WheelNumberProblem::kEmpty;
    int firstBox = 0;  // for kRepeated: the earlier box holding the same number
};

// The pad has 60 boxes, so no game's pool is larger; it is the limit when no game is chosen.
inline constexpr int kLargestWheelNumber = 60;

// The largest number the wheel accepts for a game of this pool size (0: no game).
int WheelPoolLimit(int poolSize);

// The first box at fault, boxes in order; nothing when every number may be wheeled.
std::optional<WheelNumberFault> CheckWheelNumbers(std::span<const std::int16_t> numbers, int poolSize);

}  // namespace tesseron
