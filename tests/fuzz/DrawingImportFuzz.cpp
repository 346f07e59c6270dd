// Drawing text files imported into the store. The first byte picks the game's ticket size,
// pool and bonus count; the rest is the file. A file in a published layout (comma, semicolon or
// tab) also goes through the published reader, as the import command decides by content.

#include "FuzzStore.h"
#include "analysis/core/DrawingImport.h"
#include "analysis/core/MainNumbersCheck.h"
#include "analysis/core/PublishedDrawings.h"
#include "common/NumberText.h"

namespace tesseron::fuzz {

namespace {

long CountOf(const Database& database, std::int32_t cpid, const char* sql) {
    auto rows = database.Query(sql, {std::int64_t{cpid}});
    if (!rows) FuzzFailure("cannot read the store: " + rows.error().message);
    rows->MoveFirst();
    return static_cast<long>(rows->Number(std::size_t{0}));
}

bool IsStoredDateLabel(const std::string& label) {
    const bool dayNumber = label.size() == 5 && label.find_first_not_of("0123456789") == std::string::npos &&
                           label >= "36526" && label <= "73050";
    const bool isoText = label.size() == 10 && label[4] == '-' && label[7] == '-';
    return dayNumber || isoText;
}

void CheckPublishedImport(const Database& database, CurrentGame game, std::string_view content) {
    game.cpid = 9002;
    if (!database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}})) FuzzFailure("cannot empty the game");
    PublishedLayout layout = DetectPublishedLayout(content);
    // An order the file cannot tell is given, as a user of --date-order would.
    if (layout.dateOrder == DateOrder::Unknown) layout.dateOrder = DateOrder::DayMonthYear;
    const auto lines = ReadPublishedLines(content, layout, game);
    const auto first = ImportPublishedDrawings(database, game, content, layout);
    if (!first) {
        if (first.error().problem == LayoutProblem::None) FuzzFailure("a published import failed: " + first.error().message);
        if (CountOf(database, game.cpid, "SELECT count(*) FROM FL_Issue WHERE cpid = ?") != 0) {
            FuzzFailure("a refused file stored drawings");
        }
        return;
    }
    int counted = 0;
    for (const PublishedLine& line : lines) counted += line.outcome == PublishedLine::Outcome::Header ? 0 : 1;
    if (first->added + first->skipped + static_cast<int>(first->rejected.size()) != counted) {
        FuzzFailure("added, skipped and rejected do not add up to the published lines read");
    }
    if (CountOf(database, game.cpid, "SELECT count(*) FROM FL_Issue WHERE cpid = ?") != first->added) {
        FuzzFailure("the store does not hold what the published report says was added");
    }
    auto rows = database.Query("SELECT lotissue, result FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}});
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        if (!AreValidMainNumbers(rows->Text("result"), game.match, game.from)) FuzzFailure("a published drawing is not one of the game");
        if (!IsStoredDateLabel(rows->Text("lotissue"))) FuzzFailure("a published drawing has a label not of a date");
    }
    const auto second = ImportPublishedDrawings(database, game, content, layout);
    if (!second || second->added != 0 || second->skipped != first->added + first->skipped) {
        FuzzFailure("a second published import of the same file changed the store");
    }
}

}  // namespace

void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    CurrentGame game;
    game.cpid = 9001;
    game.match = 4 + input[0] % 4;
    game.from = 10 + (input[0] >> 2) % 51;
    game.powerball = static_cast<std::int16_t>((input[0] >> 1) % 3);
    const std::string_view content = AsText(input.subspan(1));
    const Database& database = FuzzDrawDatabase();
    if (!database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}})) FuzzFailure("cannot empty the game");

    const auto first = ImportDrawings(database, game, content);
    if (!first) FuzzFailure("an import failed: " + first.error().message);
    int readLines = 0;
    for (const auto line : SplitTextLines(content)) {
        if (TrimBlanks(line).empty()) break;
        ++readLines;
    }
    if (first->added + first->skipped + static_cast<int>(first->rejected.size()) != readLines) {
        FuzzFailure("added, skipped and rejected do not add up to the lines read");
    }
    if (CountOf(database, game.cpid, "SELECT count(*) FROM FL_Issue WHERE cpid = ?") != first->added) {
        FuzzFailure("the store does not hold what the report says was added");
    }
    auto rows = database.Query("SELECT result FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}});
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        if (!AreValidMainNumbers(rows->Text("result"), game.match, game.from)) FuzzFailure("a stored drawing is not one of the game");
    }

    // The same file again adds nothing: every line taken before is found under its label.
    const auto second = ImportDrawings(database, game, content);
    if (!second) FuzzFailure("a second import failed: " + second.error().message);
    if (second->added != 0 || second->skipped != first->added + first->skipped ||
        second->rejected.size() != first->rejected.size()) {
        FuzzFailure("a second import of the same file changed the store");
    }
    if (IsPublishedFile(content)) CheckPublishedImport(database, game, content);
}

}  // namespace tesseron::fuzz
