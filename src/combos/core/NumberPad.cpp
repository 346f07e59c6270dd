/*
 * Walks the boxes in order, so the picked numbers come out ascending, builds their space-separated
 * two-digit text and counts C(picked, match).
 */
#include "combos/core/NumberPad.h"

#include "combos/core/CombinationCount.h"
#include "common/NumberText.h"

namespace tesseron {

PadCount RecountPad(std::span<const bool> checked, int match) {
    PadCount count;
    // Boxes past 60 are ignored; a shorter span simply yields fewer numbers.
    for (std::size_t box = 0; box < checked.size() && box < static_cast<std::size_t>(kPadBoxes); ++box) {
        if (!checked[box]) continue;
        const auto number = static_cast<std::int16_t>(box + 1);
        if (!count.pickedText.empty()) count.pickedText += ' ';
        count.pickedText += TwoDigit(number);
        count.picked.push_back(number);
    }
    count.expectedCount = ExpectedCount(static_cast<int>(count.picked.size()), match);
    return count;
}

}  // namespace tesseron
