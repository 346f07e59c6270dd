/*
 * Maps the SavedState parts onto the lastsave table, with one row per key and the values in
 * columns No1..No70. Writing clears the table, then inserts a row for each present part, all
 * inside one transaction. Reading looks up each key separately and converts the trimmed texts
 * back. It keeps going after a failed query so the other parts still load, but it reports the last
 * failure instead of a state. Print-slip rows are read strictly, so a damaged value becomes NaN
 * rather than a number.
 */
#include "data/core/SavedState.h"

#include "common/NumberText.h"
#include "data/core/StateStore.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tesseron {

namespace {

using ValueRow = std::array<SqlValue, kStateValueColumns>;

DbResult<void> InsertRow(const Database& store, const ValueRow& values, std::string_view key) {
    // Builds "INSERT INTO lastsave (No1, ..., No70, key) VALUES (?, ..., ?)" with one mark per
    // value column plus one for the key, which is bound after the values.
    std::string columns;
    std::string marks;
    for (int column = 1; column <= kStateValueColumns; ++column) {
        columns += "No" + std::to_string(column) + ", ";
        marks += "?, ";
    }
    std::vector<SqlValue> parameters(values.begin(), values.end());
    parameters.emplace_back(std::string(key));
    auto inserted = store.Execute("INSERT INTO lastsave (" + columns + "key) VALUES (" + marks + "?)", parameters);
    if (!inserted) return std::unexpected(inserted.error());
    return {};
}

// Only a failed query sets `failure`. A key with no row returns nullopt and leaves `failure` as it
// was. A found row comes back positioned on its first record.
std::optional<RecordSet> RowOf(const Database& store, std::string_view key, DbResult<void>& failure) {
    auto rows = store.Query("SELECT * FROM lastsave WHERE key = ?", {std::string(key)});
    if (!rows) {
        failure = std::unexpected(rows.error());
        return std::nullopt;
    }
    if (rows->IsEmpty()) return std::nullopt;
    rows->MoveFirst();
    return std::move(*rows);
}

std::string TrimmedText(const RecordSet& row, std::size_t position) {
    return std::string(TrimBlanks(row.Text(position)));
}

// The whole trimmed text as a finite number, NaN for anything else ("", "5x", "inf").
double StrictNumber(const RecordSet& row, std::size_t position) {
    const std::string text = TrimmedText(row, position);
    double value = 0.0;
    // from_chars accepts no leading '+', so "+5" reads as NaN as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

}  // namespace

std::string PlainDecimal(double value) {
    // Whole values below 1e15 in size go through long long, so 5.0 gives "5" and -3.0 gives "-3".
    // Other values take the shortest round-trip text of to_chars, so 2.5 gives "2.5".
    if (std::floor(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

DbResult<void> WriteSavedState(const Database& stateStore, const SavedState& state) {
    return stateStore.InTransaction([&]() -> DbResult<void> {
        if (auto deleted = stateStore.Execute("DELETE FROM lastsave"); !deleted)
            return std::unexpected(deleted.error());
        // Each optional part is written only when present, so a part left empty is gone from the
        // table after this save.
        if (state.pad) {
            ValueRow values;
            for (std::size_t i = 0; i < 60; ++i) values[i] = std::int64_t{state.pad->checked[i]};
            for (std::size_t i = 0; i < 6; ++i) values[60 + i] = state.pad->bonusTexts[i];
            // A failed insert returns its error out of the transaction body, and the rows after it
            // are not written.
            if (auto written = InsertRow(stateStore, values, "redsel"); !written) return written;
        }
        if (state.window) {
            ValueRow values;
            // Only positions 30 and 35 (No31 and No36) are set; every other position keeps
            // ValueRow's default value.
            values[30] = std::int64_t{state.window->tab};
            values[35] = std::int64_t{state.window->cpid};  // No36
            if (auto written = InsertRow(stateStore, values, "bluesel"); !written) return written;
        }
        if (state.conditions) {
            ValueRow values;
            for (std::size_t i = 0; i < 35; ++i) values[i] = std::int64_t{state.conditions->checked[i]};
            if (auto written = InsertRow(stateStore, values, "fangan"); !written) return written;
        }
        if (state.limits) {
            ValueRow values;
            for (std::size_t i = 0; i < 70; ++i) values[i] = state.limits->texts[i];
            if (auto written = InsertRow(stateStore, values, "guolv"); !written) return written;
        }
        // There is one row per game under the same key. RowOf would see only the first of them, so
        // they are read back with a query of their own.
        for (const PrintSlipRow& slip : state.printSlips) {
            ValueRow values;
            values[0] = std::int64_t{slip.cpid};
            values[1] = PlainDecimal(slip.panels);
            values[2] = PlainDecimal(slip.mark);
            values[3] = PlainDecimal(slip.offsetX);
            values[4] = PlainDecimal(slip.offsetY);
            values[5] = PlainDecimal(slip.columns);
            if (auto written = InsertRow(stateStore, values, "printslip"); !written) return written;
        }
        return {};
    });
}

DbResult<SavedState> ReadSavedState(const Database& stateStore) {
    SavedState state;
    DbResult<void> failure;
    if (auto row = RowOf(stateStore, "bluesel", failure)) {
        WindowRow window;
        window.tab = LeadingInt16(TrimmedText(*row, 30));
        window.cpid = LeadingInt32(TrimBlanks(row->Text("No36")));
        state.window = window;
    }
    if (auto row = RowOf(stateStore, "redsel", failure)) {
        PadRow pad;
        for (std::size_t i = 0; i < 60; ++i) pad.checked[i] = LeadingInt16(TrimmedText(*row, i));
        for (std::size_t i = 0; i < 6; ++i) pad.bonusTexts[i] = TrimmedText(*row, 60 + i);
        state.pad = pad;
    }
    if (auto row = RowOf(stateStore, "fangan", failure)) {
        ConditionRow conditions;
        for (std::size_t i = 0; i < 35; ++i) conditions.checked[i] = LeadingInt16(TrimmedText(*row, i));
        state.conditions = conditions;
    }
    if (auto row = RowOf(stateStore, "guolv", failure)) {
        LimitRow limits;
        // Limits are normalised through their numeric value, so "2.50" comes back as "2.5".
        for (std::size_t i = 0; i < 70; ++i) limits.texts[i] = PlainDecimal(LeadingValue(TrimmedText(*row, i)));
        state.limits = limits;
    }
    if (auto rows = stateStore.Query("SELECT * FROM lastsave WHERE key = ?", {std::string("printslip")})) {
        for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
            const double cpid = StrictNumber(*rows, 0);
            // A row whose game cannot be told belongs to no game.
            if (std::isnan(cpid) || cpid != std::floor(cpid) || cpid < 0 || cpid > 2147483647.0) continue;
            state.printSlips.push_back(PrintSlipRow{static_cast<std::int32_t>(cpid), StrictNumber(*rows, 1),
                                                    StrictNumber(*rows, 2), StrictNumber(*rows, 3),
                                                    StrictNumber(*rows, 4), StrictNumber(*rows, 5)});
        }
    } else {
        failure = std::unexpected(rows.error());
    }
    // A query failure for any key discards the whole state read so far.
    if (!failure) return std::unexpected(failure.error());
    return state;
}

}  // namespace tesseron
