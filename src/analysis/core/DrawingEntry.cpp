/*
 * Checks and stores hand-entered drawings and deletes stored ones, all in the FL_Issue table,
 * where cpid names the game and lotissue holds the stored label. AddDrawing checks the label, the
 * main numbers and both bonus boxes in that order, so the first failing box is the one reported.
 * Only then does it look the stored label up with HasDrawing and insert the row. A database error
 * is passed on as it is, except in AddDrawing, which turns it into a StoreFailed problem carrying
 * the database's message. DeleteDrawing removes one row per call, and DeleteAllDrawings clears a
 * game inside a transaction.
 */
#include "analysis/core/DrawingEntry.h"

#include "analysis/core/MainNumbersCheck.h"
#include "common/NumberText.h"
#include "data/core/DrawLabel.h"

namespace tesseron {

namespace {

// The bonus column takes the number LeadingInt16 reads from the trimmed box, not the box's text.
std::int64_t BonusValue(std::string_view text) { return LeadingInt16(TrimBlanks(text)); }

}  // namespace

DbResult<bool> HasDrawing(const Database& database, std::int32_t cpid, std::string_view storedLabel) {
    // LIMIT 1 stops at the first match, because only existence matters, not how many rows share
    // the label.
    auto rows = database.Query("SELECT 1 FROM FL_Issue WHERE cpid = ? AND lotissue = ? LIMIT 1",
                               {std::int64_t{cpid}, std::string(storedLabel)});
    // A query error passes through unchanged; an empty result means no drawing is stored under
    // that label.
    if (!rows) return std::unexpected(rows.error());
    return !rows->IsEmpty();
}

std::expected<void, EntryProblem> AddDrawing(const Database& database, const CurrentGame& game,
                                             const DrawingEntryInput& input) {
    using Kind = EntryProblem::Kind;
    using Field = EntryProblem::Field;
    const std::string_view label = TrimBlanks(input.label);
    if (label.empty()) return std::unexpected(EntryProblem{Kind::EmptyLabel, Field::Label, {}});
    if (!AreValidMainNumbers(input.numbers, game.match, game.from)) {
        return std::unexpected(EntryProblem{Kind::MainNumbers, Field::Numbers, {}});
    }
    if (!IsValidBonusNumber(input.bonus1, game.from))
        return std::unexpected(EntryProblem{Kind::Bonus, Field::Bonus1, {}});
    if (!IsValidBonusNumber(input.bonus2, game.from))
        return std::unexpected(EntryProblem{Kind::Bonus, Field::Bonus2, {}});

    // The duplicate check and the insert both use the stored form, so two typings with the same
    // stored form collide as LabelExists.
    const std::string stored = StoredLabel(label);
    auto exists = HasDrawing(database, game.cpid, stored);
    if (!exists) return std::unexpected(EntryProblem{Kind::StoreFailed, Field::None, exists.error().message});
    if (*exists) return std::unexpected(EntryProblem{Kind::LabelExists, Field::Label, {}});

    auto inserted =
        database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2, result3) VALUES (?, ?, ?, ?, ?)",
                         {std::int64_t{game.cpid}, stored, input.numbers, BonusValue(input.bonus1),
                          BonusValue(input.bonus2)});
    // Success needs exactly one changed row. A call that succeeds but reports another count is
    // still StoreFailed, with its own message instead of a database one.
    if (!inserted || *inserted != 1) {
        return std::unexpected(EntryProblem{Kind::StoreFailed, Field::None,
                                            inserted ? std::string("no row was stored") : inserted.error().message});
    }
    return {};
}

DbResult<DeleteOutcome> DeleteDrawing(const Database& database, std::int32_t cpid, std::string_view typedLabel) {
    const std::string key = StoredLabel(TrimBlanks(typedLabel));
    // Two drawings may share a label: only the first of them goes.
    auto deleted = database.Execute(
        "DELETE FROM FL_Issue WHERE rowid = "
        "(SELECT rowid FROM FL_Issue WHERE cpid = ? AND lotissue = ? ORDER BY rowid LIMIT 1)",
        {std::int64_t{cpid}, key});
    if (!deleted) return std::unexpected(deleted.error());
    // A count of 0 means no row of this game carried the key, which is NotFound rather than an
    // error.
    return *deleted > 0 ? DeleteOutcome::Deleted : DeleteOutcome::NotFound;
}

DbResult<int> DeleteAllDrawings(const Database& database, std::int32_t cpid) {
    int count = 0;
    // count is set only inside the callback and returned only when InTransaction succeeds, so a
    // failed run never reports a count.
    auto done = database.InTransaction([&]() -> DbResult<void> {
        auto deleted = database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}});
        if (!deleted) return std::unexpected(deleted.error());
        count = *deleted;
        return {};
    });
    if (!done) return std::unexpected(done.error());
    return count;
}

}  // namespace tesseron
