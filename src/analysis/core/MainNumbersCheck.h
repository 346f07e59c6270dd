#pragma once
// Whether a drawing's main-number text holds what a drawing of the game must hold: exactly
// `match` distinct whole numbers within 1..from, separated by blanks. Shared by the hand entry
// and the import, so both accept the same texts.

#include <string_view>

namespace tesseron {

bool AreValidMainNumbers(std::string_view text, int match, int from);

// A bonus box: empty, or one whole number within 1..from.
bool IsValidBonusNumber(std::string_view text, int from);

}  // namespace tesseron
