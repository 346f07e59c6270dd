// Update scripts as a server might send them. The parsed drawings are checked against the
// game, applied to the store (merge into what the game holds, then replace), the script is
// written from the store and read again: the drawings must come back the same. The limits
// hold throughout: no line beyond kUpdateScriptLineLimit is taken, every stored drawing
// passes the hand entry's checks, and a merge never loses a stored drawing.
// The first byte picks the game the script is read for.

#include "FuzzStore.h"
#include "analysis/core/MainNumbersCheck.h"
#include "common/NumberText.h"
#include "data/core/DrawDatabase.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateScript.h"
#include "maintenance/core/UpdateScriptWriter.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tesseron::fuzz {

namespace {

using Row = std::tuple<std::string, std::string, std::string>;

std::vector<Row> Rows(const std::vector<ScriptDrawing>& drawings) {
    std::vector<Row> rows;
    for (const auto& drawing : drawings) {
        rows.emplace_back(drawing.lotissue, drawing.result.value_or(""), drawing.result2.value_or(""));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    const std::int32_t cpid = 1 + input[0] % 24;
    // The game's own pool; a game the catalogue lacks gets six of 49.
    CurrentGame game{cpid, "", 49, 6, 1};
    if (const auto known = ReadGame(FuzzDrawDatabase(), cpid); known && *known) {
        game = CurrentGame{cpid, (*known)->cpname, (*known)->from, (*known)->match, (*known)->powerball};
    }
    const std::string_view text = AsText(input.subspan(1));
    const ParsedUpdateScript script = ParseUpdateScript(text, cpid);
    std::set<std::string_view> labels;
    for (const auto& drawing : script.drawings) {
        if (!labels.insert(drawing.lotissue).second) FuzzFailure("a label is taken twice");
        for (const std::string* value : {&drawing.lotissue, drawing.result ? &*drawing.result : nullptr,
                                         drawing.result2 ? &*drawing.result2 : nullptr}) {
            if (value == nullptr) continue;
            if (value->find_first_of("\r\n") != std::string::npos) FuzzFailure("a text holds a line break");
            if (value->size() > kUpdateScriptLineLimit) FuzzFailure("a text longer than the line limit was taken");
        }
    }

    const CheckedUpdate checked = CheckUpdateScript(script, game);
    if (checked.drawings.size() + checked.refused.size() != script.drawings.size() + script.repeatedLabels.size()) {
        FuzzFailure("a drawing was neither taken nor refused");
    }
    for (const auto& drawing : checked.drawings) {
        if (!drawing.result || !AreValidMainNumbers(*drawing.result, game.match, game.from)) {
            FuzzFailure("a drawing with numbers a hand entry refuses was taken");
        }
        if (TrimBlanks(drawing.lotissue).empty() || TrimBlanks(drawing.lotissue) != drawing.lotissue) {
            FuzzFailure("a label was taken untrimmed or empty");
        }
    }

    const Database& database = FuzzDrawDatabase();
    // A merge keeps what the game held: a stored drawing no script can name (its label holds
    // a line break) stays.
    (void)database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}});
    (void)database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, '', '')",
                           {std::int64_t{cpid}, std::string("kept\nnever in a script")});
    const auto merged = ApplyUpdate(database, cpid, checked, UpdateMode::Merge);
    if (checked.drawings.empty()) {
        if (merged) FuzzFailure("a script without valid drawings of the game was applied");
        return;
    }
    if (!merged) FuzzFailure("a checked script could not be applied: " + merged.error().detail);
    if (merged->kept != 1 || merged->added != static_cast<long>(checked.drawings.size()) ||
        merged->drawingsAfter != merged->drawingsBefore + merged->added) {
        FuzzFailure("a merge did not add the script's drawings and keep the stored one");
    }
    const auto replaced = ApplyUpdate(database, cpid, checked, UpdateMode::Replace);
    if (!replaced || replaced->removed != 1 || replaced->unchanged != static_cast<long>(checked.drawings.size()) ||
        replaced->drawingsAfter != static_cast<long>(checked.drawings.size())) {
        FuzzFailure("a replace did not leave exactly the script's drawings");
    }

    const auto written = WriteUpdateScript(database, cpid);
    if (!written) FuzzFailure("cannot write the script: " + written.error().message);
    if (written->drawingsLeftOut != 0) FuzzFailure("a taken drawing cannot be written back");
    const ParsedUpdateScript again = ParseUpdateScript(written->text, cpid);
    if (again.skippedLines != 0 || !again.repeatedLabels.empty() || Rows(again.drawings) != Rows(checked.drawings)) {
        FuzzFailure("a written script does not read back the same");
    }
}

}  // namespace tesseron::fuzz
