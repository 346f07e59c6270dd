#pragma once
// The four rows of lastsave: what the main window remembers from one run to the next.
// Value columns are addressed by position 0..69 (columns No1..No70); values are written as
// text and read back trimmed, by their leading decimal value where a number is wanted.

#include "data/core/Database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesseron {

struct PadRow {                               // key "redsel"
    std::array<std::int16_t, 60> checked{};   // pad box i: 0 or 1
    std::array<std::string, 6> bonusTexts{};  // Text3(0)..Text3(5) as typed
};

struct WindowRow {          // key "bluesel"
    std::int16_t tab = 0;   // position 30
    std::int32_t cpid = 0;  // column No36
};

struct ConditionRow {  // key "fangan"
    std::array<std::int16_t, 35> checked{};
};

struct LimitRow {  // key "guolv"
    std::array<std::string, 70> texts{};
};

// The bet-slip settings of one game's printing, key "printslip", one row per game: No1 the
// game's cpid, No2..No6 panels, mark shape, offsets across and down in millimetres, numbers a
// grid row. A value that is no plain number reads as NaN, so that the printing falls back to
// its default for it instead of taking a damaged value as a setting.
struct PrintSlipRow {
    std::int32_t cpid = 0;
    double panels = 0.0;
    double mark = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double columns = 0.0;
};

struct SavedState {
    std::optional<PadRow> pad;
    std::optional<WindowRow> window;
    std::optional<ConditionRow> conditions;
    std::optional<LimitRow> limits;
    std::vector<PrintSlipRow> printSlips;  // empty in a state saved before printing had settings
};

// Replaces the table's rows with the given ones in one transaction, so an interrupted save
// leaves the previous state whole. Rows that are absent are not written.
DbResult<void> WriteSavedState(const Database& stateStore, const SavedState& state);

// Reads whatever rows exist; a missing row stays absent. A filter limit comes back as its
// numeric value written as a plain decimal number ("05" -> "5", "" -> "0").
DbResult<SavedState> ReadSavedState(const Database& stateStore);

// The number as the platform writes a double: whole numbers without a decimal point.
std::string PlainDecimal(double value);

}  // namespace tesseron
