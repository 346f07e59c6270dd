/*
 * Reads the panel state: checked conditions, enabled bound boxes and bound numbers.
 */
#include "filter/core/FilterSettings.h"

#include "common/NumberText.h"

namespace tesseron {

bool IsConditionChecked(const FilterSettings& settings, int condition) {
    if (condition < 0 || condition >= kFilterConditionCount) return false;
    return settings.checks[static_cast<std::size_t>(condition)] == kChecked;
}

// Box 7 follows condition 3; box 70 asks condition 35, which reads unchecked.
bool IsBoundBoxEnabled(const FilterSettings& settings, int box) { return IsConditionChecked(settings, box / 2); }

std::int16_t BoundValue(std::string_view text) { return LeadingInt16(text); }

}  // namespace tesseron
