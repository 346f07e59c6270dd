/*
 * Converts between the saved rows, which hold every setting as a double, and SlipSettings. Each
 * field is checked against its range on its own, so one bad value falls back to its default while
 * the others are kept. The two map helpers key the settings by cpid.
 */
#include "print/core/SavedSlipSettings.h"

#include <cmath>

namespace tesseron {

namespace {

bool WholeIn(double value, int low, int high) {
    // NaN and infinity fail isfinite, and a fraction fails the floor test. For example, panels of
    // 4.5 or 13 are rejected, while 12 is accepted.
    return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

}  // namespace

SlipSettings SlipSettingsFromSaved(const PrintSlipRow& row) {
    SlipSettings settings;
    if (WholeIn(row.panels, 1, kMostSlipPanels)) settings.panels = static_cast<int>(row.panels);
    // The range 0..2 covers the three shapes Cross, Box and Dot.
    if (WholeIn(row.mark, 0, 2)) settings.mark = static_cast<MarkShape>(static_cast<int>(row.mark));
    // Offsets need not be whole; they only have to lie within 30 mm either way.
    if (std::isfinite(row.offsetX) && std::fabs(row.offsetX) <= kMostSlipOffset) settings.offsetX = row.offsetX;
    if (std::isfinite(row.offsetY) && std::fabs(row.offsetY) <= kMostSlipOffset) settings.offsetY = row.offsetY;
    if (WholeIn(row.columns, 0, kMostSlipColumns)) settings.columns = static_cast<int>(row.columns);
    return settings;
}

PrintSlipRow SavedSlipSettings(std::int32_t cpid, const SlipSettings& settings) {
    return PrintSlipRow{cpid,
                        static_cast<double>(settings.panels),
                        static_cast<double>(static_cast<int>(settings.mark)),
                        settings.offsetX,
                        settings.offsetY,
                        static_cast<double>(settings.columns)};
}

std::map<std::int32_t, SlipSettings> SlipSettingsByGame(const std::vector<PrintSlipRow>& rows) {
    std::map<std::int32_t, SlipSettings> byGame;
    // Assignment by key means that a later row of the same cpid replaces an earlier one.
    for (const PrintSlipRow& row : rows) byGame[row.cpid] = SlipSettingsFromSaved(row);
    return byGame;
}

std::vector<PrintSlipRow> SavedSlipRows(const std::map<std::int32_t, SlipSettings>& byGame) {
    std::vector<PrintSlipRow> rows;
    rows.reserve(byGame.size());
    // A map iterates in key order, so the rows come out by ascending cpid.
    for (const auto& [cpid, settings] : byGame) rows.push_back(SavedSlipSettings(cpid, settings));
    return rows;
}

}  // namespace tesseron
