#pragma once
// What the number pad shows after every change: the picked numbers in ascending order, their
// two-digit text and the number of combinations of `match` of them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesseron {

inline constexpr int kPadBoxes = 60;

struct PadCount {
    std::vector<std::int16_t> picked;  // ascending; all 60 when every box is ticked
    std::string pickedText;            // "01 05 12"
    std::int64_t expectedCount = 0;    // C(picked, match), exact
};

// `checked[i]` stands for number i + 1.
PadCount RecountPad(std::span<const bool> checked, int match);

}  // namespace tesseron
