// Drawing text files imported into the store. The first byte picks the game's ticket size,
// pool and bonus count; the rest is the file. A file in a published layout (comma, semicolon or
// tab) also goes through the published reader, as the import command decides by content.

#include "FuzzStore.h"
#include "analysis/core/DrawingImport.h"
#include "analysis/core/MainNumbersCheck.h"
#include "analysis/core/PublishedDrawings.h"
#include "common/NumberText.h"

#include <vector>

namespace tesseron::fuzz {

namespace {

// Binds cpid as the query's only parameter and returns the first column of the first row. A failed
// query ends the run as a fuzz failure.
long CountOf(const Database& database, std::int32_t cpid, const char* sql) {
    auto rows = database.Query(sql, {std::int64_t{cpid}});
    if (!rows) FuzzFailure("cannot read the store: " + rows.error().message);
    rows->MoveFirst();
    return static_cast<long>(rows->Number(std::size_t{0}));
}

// UTF-8 as the standard defines it, walked by the table of first bytes and the ranges of the
// second byte (RFC 3629), so it does not share the import's own check.
bool IsUtf8WithoutNul(std::string_view text) {
    // Each pass takes one lead byte and its continuation bytes. at() returns 0 past the end, so a
    // truncated sequence fails its continuation test.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        auto at = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
        auto tail = [&](std::size_t k) { return at(k) >= 0x80 && at(k) <= 0xBF; };
        // NUL is valid UTF-8 but is refused here on purpose.
        if (lead == 0) return false;
        if (lead < 0x80) {
            i += 1;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && tail(1)) {
            i += 2;
            continue;
        }
        const unsigned second = at(1);
        // E0 needs A0..BF and ED needs 80..9F after it; these limits refuse overlong forms and
        // surrogates.
        const bool three = (lead == 0xE0 && second >= 0xA0 && second <= 0xBF) ||
                           ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF ? tail(1) : false) ||
                           (lead == 0xED && second >= 0x80 && second <= 0x9F);
        if (three && tail(2)) {
            i += 3;
            continue;
        }
        // F0 needs 90..BF and F4 needs 80..8F after it, which keeps values at or below U+10FFFF.
        const bool four = (lead == 0xF0 && second >= 0x90 && second <= 0xBF) ||
                          (lead >= 0xF1 && lead <= 0xF3 && tail(1)) ||
                          (lead == 0xF4 && second >= 0x80 && second <= 0x8F);
        if (four && tail(2) && tail(3)) {
            i += 4;
            continue;
        }
        // Lead bytes 80..C1 and F5..FF, and any sequence with a bad continuation byte, end here.
        return false;
    }
    return true;
}

bool IsStoredDateLabel(const std::string& label) {
    // Both labels are five digits, so comparing them as text orders them the same as comparing
    // them as numbers.
    const bool dayNumber = label.size() == 5 && label.find_first_not_of("0123456789") == std::string::npos &&
                           label >= "36526" && label <= "73050";
    const bool isoText = label.size() == 10 && label[4] == '-' && label[7] == '-';
    return dayNumber || isoText;
}

void CheckPublishedImport(const Database& database, CurrentGame game, std::string_view content) {
    // The game is taken by value, so the separate cpid keeps this check's rows apart from game
    // 9001 without changing the caller's game.
    game.cpid = 9002;
    if (!database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}}))
        FuzzFailure("cannot empty the game");
    PublishedLayout layout = DetectPublishedLayout(content);
    // An order the file cannot tell is given, as a user of --date-order would.
    if (layout.dateOrder == DateOrder::Unknown) layout.dateOrder = DateOrder::DayMonthYear;
    // The lines are read before importing so that non-header lines can be counted against the
    // report.
    const auto lines = ReadPublishedLines(content, layout, game);
    const auto first = ImportPublishedDrawings(database, game, content, layout);
    if (!first) {
        // A refusal is accepted only when it names a layout problem, and a refused file must leave
        // no rows stored.
        if (first.error().problem == LayoutProblem::None)
            FuzzFailure("a published import failed: " + first.error().message);
        if (CountOf(database, game.cpid, "SELECT count(*) FROM FL_Issue WHERE cpid = ?") != 0) {
            FuzzFailure("a refused file stored drawings");
        }
        return;
    }
    int counted = 0;
    // Header lines are not counted; every other line read must end up added, skipped or rejected.
    for (const PublishedLine& line : lines) counted += line.outcome == PublishedLine::Outcome::Header ? 0 : 1;
    if (first->added + first->skipped + static_cast<int>(first->rejected.size()) != counted) {
        FuzzFailure("added, skipped and rejected do not add up to the published lines read");
    }
    if (CountOf(database, game.cpid, "SELECT count(*) FROM FL_Issue WHERE cpid = ?") != first->added) {
        FuzzFailure("the store does not hold what the published report says was added");
    }
    auto rows = database.Query("SELECT lotissue, result FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}});
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        if (!AreValidMainNumbers(rows->Text("result"), game.match, game.from))
            FuzzFailure("a published drawing is not one of the game");
        if (!IsStoredDateLabel(rows->Text("lotissue"))) FuzzFailure("a published drawing has a label not of a date");
    }
    // Importing the same file again must skip every line that was added or skipped before, and add
    // none.
    const auto second = ImportPublishedDrawings(database, game, content, layout);
    if (!second || second->added != 0 || second->skipped != first->added + first->skipped) {
        FuzzFailure("a second published import of the same file changed the store");
    }
}

}  // namespace

// The first byte picks the game: ticket size 4..7 from its value mod 4, pool 10..60 from its upper
// bits, and bonus count 0..2 from the bits above the lowest. The byte 0x05 gives match 5, pool 11
// and two bonus numbers.
void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    CurrentGame game;
    game.cpid = 9001;
    game.match = 4 + input[0] % 4;
    game.from = 10 + (input[0] >> 2) % 51;
    game.powerball = static_cast<std::int16_t>((input[0] >> 1) % 3);
    const std::string_view content = AsText(input.subspan(1));
    const Database& database = FuzzDrawDatabase();
    // Emptying the game first lets the row counts below see only this run's import.
    if (!database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}}))
        FuzzFailure("cannot empty the game");

    const auto first = ImportDrawings(database, game, content);
    // The import must not fail as a whole; bad lines must come back as rejections.
    if (!first) FuzzFailure("an import failed: " + first.error().message);
    int readLines = 0;
    std::vector<int> overlong;  // the numbers of the lines read that exceed the limit
    for (const auto line : SplitTextLines(content)) {
        // Counting stops at the first blank or blank-only line, and lines are numbered from 1.
        if (TrimBlanks(line).empty()) break;
        ++readLines;
        if (line.size() > kLongestImportLine) overlong.push_back(readLines);
    }
    std::vector<int> refusedAsTooLong;
    for (const RejectedLine& line : first->rejected) {
        if (line.lineNumber < 1 || line.lineNumber > readLines)
            FuzzFailure("a rejected line has no number of a line read");
        if (line.reason == RejectedLine::Reason::TooLong) refusedAsTooLong.push_back(line.lineNumber);
    }
    // The vectors are compared in order, so TooLong rejections must list exactly the overlong
    // lines, in line order.
    if (refusedAsTooLong != overlong)
        FuzzFailure("the lines over the length limit are not exactly those refused as too long");
    // Each line read must end up as exactly one of added, skipped or rejected.
    if (first->added + first->skipped + static_cast<int>(first->rejected.size()) != readLines) {
        FuzzFailure("added, skipped and rejected do not add up to the lines read");
    }
    if (CountOf(database, game.cpid, "SELECT count(*) FROM FL_Issue WHERE cpid = ?") != first->added) {
        FuzzFailure("the store does not hold what the report says was added");
    }
    auto rows =
        database.Query("SELECT lotissue, result, result2 FROM FL_Issue WHERE cpid = ?", {std::int64_t{game.cpid}});
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        if (!AreValidMainNumbers(rows->Text("result"), game.match, game.from))
            FuzzFailure("a stored drawing is not one of the game");
        const std::string bonus = rows->Text("result2");
        // A bonus of one to four zeros passes as no bonus; an empty bonus does not.
        const bool noBonus = !bonus.empty() && bonus.size() <= 4 && bonus.find_first_not_of('0') == std::string::npos;
        if (!IsValidBonusNumber(bonus, game.from) && !noBonus)
            FuzzFailure("a stored bonus is not a number of the pool");
        if (!IsUtf8WithoutNul(rows->Text("lotissue"))) FuzzFailure("a stored label is not UTF-8 text without NUL");
        // A stored drawing comes from one line, so its label, numbers and bonus together cannot
        // exceed the line limit.
        if (rows->Text("lotissue").size() + rows->Text("result").size() + bonus.size() > kLongestImportLine) {
            FuzzFailure("a stored drawing came from a line over the length limit");
        }
    }

    // The same file again adds nothing: every line taken before is found under its label.
    const auto second = ImportDrawings(database, game, content);
    if (!second) FuzzFailure("a second import failed: " + second.error().message);
    // The rejections must also repeat one for one, since the same lines fail again.
    if (second->added != 0 || second->skipped != first->added + first->skipped ||
        second->rejected.size() != first->rejected.size()) {
        FuzzFailure("a second import of the same file changed the store");
    }
    // Only content that IsPublishedFile recognises also goes through the published reader, as the
    // import command chooses by content.
    if (IsPublishedFile(content)) CheckPublishedImport(database, game, content);
}

}  // namespace tesseron::fuzz
