#pragma once
// The small sorts the program applies to a handful of numbers at a time. They are kept
// as the exact procedures the results depend on (which of equal entries survives, the
// order of a partially sorted array), not replaced by std::sort.

#include <span>
#include <vector>

namespace tesseron {

// Ascending bubble sort: pass i = 1..n-1 compares neighbours j, j+1 for j < n-i and swaps
// when the right one is smaller.
template <typename Value>
void BubbleSortAscending(std::span<Value> values) {
    const std::size_t count = values.size();
    for (std::size_t pass = 1; pass < count; ++pass) {
        for (std::size_t j = 0; j + pass < count; ++j) {
            if (values[j + 1] < values[j]) std::swap(values[j], values[j + 1]);
        }
    }
}

// Repeat removal: every entry that equals a later entry is dropped, so the last of equal
// entries survives and the survivors keep their order.
template <typename Value>
std::vector<Value> RemoveRepeats(std::span<const Value> values) {
    std::vector<Value> kept;
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool repeatedLater = false;
        for (std::size_t j = i + 1; j < values.size() && !repeatedLater; ++j) {
            repeatedLater = values[j] == values[i];
        }
        if (!repeatedLater) kept.push_back(values[i]);
    }
    return kept;
}

}  // namespace tesseron
