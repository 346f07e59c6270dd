#pragma once
// The filter panel's state: the 35 condition check boxes and the 70 bound boxes. Condition i
// is bounded by box 2i (lower) and box 2i + 1 (upper).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr int kFilterConditionCount = 35;
inline constexpr int kBoundBoxCount = 70;

// Check box values: 0 unchecked, 1 checked, 2 greyed (counts as unchecked).
inline constexpr std::int16_t kUnchecked = 0;
inline constexpr std::int16_t kChecked = 1;

struct FilterSettings {
    std::array<std::int16_t, kFilterConditionCount> checks{};
    std::array<std::string, kBoundBoxCount> bounds{};

    bool operator==(const FilterSettings&) const = default;
};

bool IsConditionChecked(const FilterSettings& settings, int condition);

// The enable rule: boxes 2i and 2i + 1 are enabled exactly when condition i is checked.
bool IsBoundBoxEnabled(const FilterSettings& settings, int box);

// A bound box's number: the decimal number at the start of its text (a leading minus counts,
// the rest is ignored, no number reads 0), rounded halves to even, as a 16-bit integer.
std::int16_t BoundValue(std::string_view text);

}  // namespace tesseron
