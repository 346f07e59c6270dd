#pragma once
// The bet-slip settings of each game as the saved state keeps them, and the ranges a setting
// must lie in: the dialog's boxes accept the same ranges, and a stored value outside them (a
// damaged or hand-edited store) gives way to the default, one setting at a time.

#include "data/core/SavedState.h"
#include "print/core/PrintLayout.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tesseron {

inline constexpr int kMostSlipPanels = 12;
inline constexpr double kMostSlipOffset = 30.0;  // millimetres either way
inline constexpr int kMostSlipColumns = 20;

// The settings of a saved row; any value out of its range, not whole where it must be, or
// unreadable, is the default's.
SlipSettings SlipSettingsFromSaved(const PrintSlipRow& row);
PrintSlipRow SavedSlipSettings(std::int32_t cpid, const SlipSettings& settings);

// Every game's settings from the saved rows (a later row of the same game wins), and back in
// the order of the games.
std::map<std::int32_t, SlipSettings> SlipSettingsByGame(const std::vector<PrintSlipRow>& rows);
std::vector<PrintSlipRow> SavedSlipRows(const std::map<std::int32_t, SlipSettings>& byGame);

}  // namespace tesseron
