/*
 * Checks a parsed update script against one game, then writes it into the drawing store.
 * CheckUpdateScript reduces the parsed drawings to a CheckedUpdate of valid, trimmed, unique
 * drawings plus the refusals. ApplyUpdate matches those drawings to stored rows through the label
 * index that StoredByLabel builds, then inserts, corrects or leaves each row, and in Replace mode
 * deletes the unmatched rows, all inside one InTransaction call. CountDrawingsNotInUpdate gives
 * the number of rows a replace would remove before anything is written. ReadUpdateScriptFile,
 * UpdateSummary and RefusalText supply the text going in and coming out.
 */
#include "maintenance/core/UpdateApply.h"

#include "analysis/core/MainNumbersCheck.h"
#include "common/NumberText.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace tesseron {

namespace {

// Counts the rows of the game, rows under a repeated label included, and reads the single row that
// count(*) yields.
DbResult<long> CountDrawings(const Database& database, std::int32_t cpid) {
    auto rows = database.Query("SELECT count(*) FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    rows->MoveFirst();
    return static_cast<long>(rows->Number(std::size_t{0}));
}

SqlValue TextOrNull(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

// A bonus box of a script: empty or zero (none, as a hand entry without bonus is stored),
// or one number of the pool.
bool IsValidScriptBonus(std::string_view text, int from) {
    // Text made only of '0' characters, such as "0" or "000", passes here with no range check.
    // Anything else, once trimmed, must pass IsValidBonusNumber against the pool size.
    const std::string_view trimmed = TrimBlanks(text);
    if (!trimmed.empty() && trimmed.find_first_not_of('0') == std::string_view::npos) return true;
    return IsValidBonusNumber(trimmed, from);
}

// The bonus as compared: none (empty, zero, NULL) is one value, numbers by their digits.
std::string BonusKey(const SqlValue& value) {
    // Blank or all-zero text gives the empty key, so a stored "0" and a script's "" compare equal.
    // Other text is only trimmed, so "07" and "7" still give different keys.
    const std::string text = SqlValueText(value);
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.find_first_not_of('0') == std::string_view::npos) return {};
    return std::string(trimmed);
}

struct StoredDrawing {
    std::int64_t rowid;
    SqlValue result;
    SqlValue result2;
};

// The game's stored drawings by label; with a label stored twice (older stores), the first.
DbResult<std::unordered_map<std::string, StoredDrawing>> StoredByLabel(const Database& database, std::int32_t cpid) {
    // ORDER BY rowid makes try_emplace keep the oldest row of a repeated label. Later rows under
    // that label stay out of the map, so ApplyUpdate never matches them and a replace deletes
    // them.
    auto rows = database.Query("SELECT rowid, lotissue, result, result2 FROM FL_Issue WHERE cpid = ? ORDER BY rowid",
                               {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    std::unordered_map<std::string, StoredDrawing> stored;
    stored.reserve(rows->RecordCount());
    for (const auto& row : rows->Rows()) {
        stored.try_emplace(SqlValueText(row[1]),
                           StoredDrawing{static_cast<std::int64_t>(SqlValueNumber(row[0])), row[2], row[3]});
    }
    return stored;
}

bool Cancelled(const UpdateControl& control) { return control.cancel != nullptr && control.cancel->load(); }

// Cancel and progress are looked at once per this many drawings, so each check is cheap next to
// the writes between checks.
constexpr std::int64_t kProgressStep = 512;

}  // namespace

CheckedUpdate CheckUpdateScript(const ParsedUpdateScript& script, const CurrentGame& game) {
    using Reason = RefusedDrawing::Reason;
    CheckedUpdate checked;
    checked.skippedLines = script.skippedLines;
    // Repeats found while parsing come first in the refusal list.
    for (const std::string& label : script.repeatedLabels) checked.refused.push_back({label, Reason::RepeatedLabel});
    // Trimming may make two labels one: the first keeps it.
    std::unordered_set<std::string> labels;
    labels.reserve(script.drawings.size());
    // Each drawing gets only the first reason that applies. The label is claimed last, so a
    // refused drawing never blocks a later valid one: if the first "12" is refused for its
    // numbers, a later valid "12" is still accepted.
    for (const ScriptDrawing& drawing : script.drawings) {
        const std::string label(TrimBlanks(drawing.lotissue));
        if (label.empty()) {
            checked.refused.push_back({drawing.lotissue, Reason::EmptyLabel});
        } else if (!drawing.result) {
            checked.refused.push_back({label, Reason::NoNumbers});
        } else if (!AreValidMainNumbers(*drawing.result, game.match, game.from)) {
            checked.refused.push_back({label, Reason::MainNumbers});
        } else if (drawing.result2 && !IsValidScriptBonus(*drawing.result2, game.from)) {
            checked.refused.push_back({label, Reason::Bonus});
        } else if (!labels.insert(label).second) {
            checked.refused.push_back({label, Reason::RepeatedLabel});
        } else {
            // The trimmed label is the one stored, and ApplyUpdate matches stored labels against
            // it.
            checked.drawings.push_back(ScriptDrawing{label, drawing.result, drawing.result2});
        }
    }
    return checked;
}

CheckedUpdate CheckUpdateScript(std::string_view text, const CurrentGame& game) {
    return CheckUpdateScript(ParseUpdateScript(text, game.cpid), game);
}

MaintenanceResult<long> CountDrawingsNotInUpdate(const Database& database, std::int32_t cpid,
                                                 const CheckedUpdate& update) {
    // Both reads run before either is checked. When both fail, the error of the label read is the
    // one reported.
    auto stored = StoredByLabel(database, cpid);
    auto total = CountDrawings(database, cpid);
    if (!stored || !total) {
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotReadStore,
                                                (stored ? total.error() : stored.error()).message});
    }
    long present = 0;
    for (const ScriptDrawing& drawing : update.drawings) present += stored->contains(drawing.lotissue) ? 1 : 0;
    // Rows under a label stored twice count as well: a replace removes them too.
    long duplicates = *total - static_cast<long>(stored->size());
    return static_cast<long>(stored->size()) - present + duplicates;
}

MaintenanceResult<UpdateOutcome> ApplyUpdate(const Database& database, std::int32_t cpid, const CheckedUpdate& update,
                                             UpdateMode mode, const UpdateControl& control) {
    // This check runs before the transaction opens, so in either mode a script with no valid
    // drawing never touches the store.
    if (update.drawings.empty()) {
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::NoDrawingsForGame,
                                                "the script holds no valid drawing of game " + std::to_string(cpid)});
    }
    UpdateOutcome outcome;
    outcome.skippedLines = update.skippedLines;
    outcome.refused = update.refused;
    bool cancelled = false;
    auto applied = database.InTransaction([&]() -> DbResult<void> {
        // drawingsBefore includes the rows under repeated labels, which the label map below leaves
        // out.
        auto before = CountDrawings(database, cpid);
        if (!before) return std::unexpected(before.error());
        outcome.drawingsBefore = *before;
        auto stored = StoredByLabel(database, cpid);
        if (!stored) return std::unexpected(stored.error());

        const auto total = static_cast<std::int64_t>(update.drawings.size());
        // The rows the game keeps in any mode: the matched stored ones and the added ones.
        std::unordered_set<std::int64_t> keptRows;
        keptRows.reserve(update.drawings.size());
        long matched = 0;
        for (std::int64_t done = 0; done < total; ++done) {
            // done takes the values 0, 512, 1024 and so on. Cancel is therefore checked before the
            // first drawing as well, and progress reports the drawings finished before this one.
            if (done % kProgressStep == 0) {
                if (Cancelled(control)) {
                    cancelled = true;
                    // The cancelled flag records why the callback failed, so the caller reports
                    // Cancelled and not CannotApply.
                    return std::unexpected(DatabaseError{"cancelled"});
                }
                if (control.progress) control.progress(done, total);
            }
            const ScriptDrawing& drawing = update.drawings[static_cast<std::size_t>(done)];
            const auto found = stored->find(drawing.lotissue);
            if (found == stored->end()) {
                auto inserted =
                    database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, ?)",
                                     {std::int64_t{cpid}, drawing.lotissue, TextOrNull(drawing.result),
                                      TextOrNull(drawing.result2)});
                if (!inserted) return std::unexpected(inserted.error());
                // The new rowid is kept too, so the Replace pass below does not delete a row this
                // same call just added.
                keptRows.insert(database.LastInsertId());
                ++outcome.added;
                continue;
            }
            keptRows.insert(found->second.rowid);
            ++matched;
            // value_or turns an unset result into "". The bonus is compared through BonusKey, so a
            // blank bonus and a zero bonus do not count as a correction.
            const bool same = SqlValueText(found->second.result) == drawing.result.value_or("") &&
                              BonusKey(found->second.result2) == BonusKey(TextOrNull(drawing.result2));
            if (same) {
                ++outcome.unchanged;
                continue;
            }
            auto corrected =
                database.Execute("UPDATE FL_Issue SET result = ?, result2 = ? WHERE rowid = ?",
                                 {TextOrNull(drawing.result), TextOrNull(drawing.result2), found->second.rowid});
            if (!corrected) return std::unexpected(corrected.error());
            ++outcome.corrected;
        }
        // These are the stored rows that no script drawing matched, repeated-label rows included.
        // With 10 rows before and 7 matched, that is 3: Merge reports them as kept and Replace
        // deletes them.
        const long others = outcome.drawingsBefore - matched;
        if (mode == UpdateMode::Replace && others > 0) {
            // Every row of the game that no script drawing matched goes, in one pass.
            auto rows = database.Query("SELECT rowid FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}});
            if (!rows) return std::unexpected(rows.error());
            for (const auto& row : rows->Rows()) {
                const auto rowid = static_cast<std::int64_t>(SqlValueNumber(row[0]));
                if (keptRows.contains(rowid)) continue;
                auto deleted = database.Execute("DELETE FROM FL_Issue WHERE rowid = ?", {rowid});
                if (!deleted) return std::unexpected(deleted.error());
                outcome.removed += *deleted;
            }
        } else {
            outcome.kept = others;
        }
        auto after = CountDrawings(database, cpid);
        if (!after) return std::unexpected(after.error());
        outcome.drawingsAfter = *after;
        // A final report of the full total, since the loop reports only at the start of each block
        // of 512.
        if (control.progress) control.progress(total, total);
        return {};
    });
    // Cancelled is tested first, because a cancel also leaves applied holding an error.
    if (cancelled) return std::unexpected(MaintenanceError{MaintenanceError::Kind::Cancelled, "cancelled"});
    if (!applied)
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotApply, applied.error().message});
    return outcome;
}

MaintenanceResult<UpdateOutcome> ApplyUpdateScript(const Database& database, const CurrentGame& game,
                                                   std::string_view text, UpdateMode mode) {
    return ApplyUpdate(database, game.cpid, CheckUpdateScript(text, game), mode);
}

MaintenanceResult<std::string> ReadUpdateScriptFile(const std::filesystem::path& scriptFile) {
    const auto cannotRead = [&](const std::string& why) {
        return std::unexpected(
            MaintenanceError{MaintenanceError::Kind::CannotReadFile, scriptFile.string() + ": " + why});
    };
    std::error_code error;
    // A FIFO or a device would block or never end: only regular files are read.
    if (!std::filesystem::is_regular_file(scriptFile, error)) return cannotRead("not a readable regular file");
    std::ifstream file(scriptFile, std::ios::binary);
    if (!file) return cannotRead("cannot open");
    // Read with the limit itself, not the size seen before the open: the file may grow.
    std::string content(kUpdateScriptLimit + 1, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A short read at end of file sets eof and fail, which is expected here. Only bad means the
    // read itself failed.
    if (file.bad()) return cannotRead("read error");
    content.resize(static_cast<std::size_t>(file.gcount()));
    if (content.size() > kUpdateScriptLimit) return cannotRead("larger than 64 MiB");
    return content;
}

std::string UpdateSummary(const UpdateOutcome& outcome) {
    return "drawings before " + std::to_string(outcome.drawingsBefore) + ", after " +
           std::to_string(outcome.drawingsAfter) + ": added " + std::to_string(outcome.added) + ", corrected " +
           std::to_string(outcome.corrected) + ", unchanged " + std::to_string(outcome.unchanged) + ", kept " +
           std::to_string(outcome.kept) + ", removed " + std::to_string(outcome.removed) + "; lines skipped " +
           std::to_string(outcome.skippedLines) + ", drawings refused " + std::to_string(outcome.refused.size());
}

std::string RefusalText(const RefusedDrawing& refused, const CurrentGame& game) {
    using Reason = RefusedDrawing::Reason;
    const std::string label = "drawing '" + refused.label + "': ";
    switch (refused.reason) {
        case Reason::EmptyLabel: return label + "the drawing number or date is empty";
        case Reason::RepeatedLabel: return label + "the label is given twice; the first one is used";
        case Reason::NoNumbers: return label + "no numbers are given for it";
        case Reason::MainNumbers:
            return label + "the winning numbers must be " + std::to_string(game.match) +
                   " different numbers from 1 to " + std::to_string(game.from);
        case Reason::Bonus: return label + "a bonus number must be a number from 1 to " + std::to_string(game.from);
    }
    // Reached only for a reason value outside the enumerators, in which case just the label prefix
    // is returned.
    return label;
}

}  // namespace tesseron
