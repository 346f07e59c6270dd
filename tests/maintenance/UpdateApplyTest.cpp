// Applying update scripts to a real store, and writing them from one.

#include "maintenance/core/DrawDatabaseBackup.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateScriptWriter.h"

#include "MaintenanceFixture.h"

#include <sys/stat.h>
#include <algorithm>

namespace tesseron {
namespace {

using testing::DrawingCount;
using testing::ScriptLines;

// ca649 as the catalogue holds it: six numbers of 49.
const CurrentGame kCa649{18, "ca649", 49, 6, 1};

// Holds the two result columns of one stored drawing, so a test can compare them with what a
// script wrote.
struct StoredRow {
    std::string result;
    std::string result2;
};

// Reads the game-18 row with this label. A failed query or an empty result gives the result
// "<missing>", so a check for a missing row fails with a readable value instead of reading an
// empty result set.
StoredRow RowOf(const Database& database, const std::string& label) {
    auto rows = database.Query("SELECT result, result2 FROM FL_Issue WHERE cpid = 18 AND lotissue = ?", {label});
    if (!rows || rows->IsEmpty()) return {"<missing>", ""};
    rows->MoveFirst();
    return {rows->Text(std::size_t{0}), rows->Text(std::size_t{1})};
}

// Two stored drawings of game 18 and their rows, for scripts that name them.
std::vector<std::pair<std::string, StoredRow>> FirstStored(const Database& database, int count) {
    // Ordering by rowid returns the same first drawings on every call, so the test scripts name
    // rows that really exist. The count is bound as the LIMIT parameter.
    auto rows = database.Query("SELECT lotissue, result, result2 FROM FL_Issue WHERE cpid = 18 ORDER BY rowid LIMIT ?",
                               {std::int64_t{count}});
    std::vector<std::pair<std::string, StoredRow>> found;
    for (const auto& row : rows->Rows()) {
        found.push_back({SqlValueText(row[0]), {SqlValueText(row[1]), SqlValueText(row[2])}});
    }
    return found;
}

// Traces the script built below. The first drawing repeats stored values, so it is unchanged. The
// second gives new numbers, so it is corrected. "2030002" is new, so it is added. The garbage line
// and both lines of game 2 are skipped, which makes three. All other stored drawings are kept,
// which is before − 2. The result is before + 1 drawings.
TEST(UpdateApplyTest, AnUpdateAddsAndCorrectsAndKeepsWhatTheScriptLacks) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long lottoMaxBefore = DrawingCount(database, 2);
    const long before = DrawingCount(database, 18);
    ASSERT_GT(before, 100);
    const auto stored = FirstStored(database, 2);
    const std::string text = ScriptLines(18, stored[0].first, stored[0].second.result, stored[0].second.result2) +
                             ScriptLines(18, stored[1].first, "01 02 03 04 05 06", "7") + "not a statement\r\n" +
                             ScriptLines(18, "2030002", "11 12 13 14 15 16") + ScriptLines(2, "9", "1 2 3 4 5 6 7");
    const CheckedUpdate checked = CheckUpdateScript(text, kCa649);
    // The count is taken before anything is applied. Only the two stored labels named by the
    // script are excluded, so before − 2 of the before drawings are absent from it.
    EXPECT_EQ(CountDrawingsNotInUpdate(database, 18, checked), before - 2);

    auto outcome = ApplyUpdate(database, 18, checked, UpdateMode::Merge);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().detail;
    EXPECT_EQ(outcome->drawingsBefore, before);
    EXPECT_EQ(outcome->drawingsAfter, before + 1);
    EXPECT_EQ(outcome->added, 1);
    EXPECT_EQ(outcome->corrected, 1);
    EXPECT_EQ(outcome->unchanged, 1);
    EXPECT_EQ(outcome->kept, before - 2);
    EXPECT_EQ(outcome->removed, 0);
    EXPECT_EQ(outcome->skippedLines, 3);
    // The summary lists the counts in a fixed order. "drawings refused 0" appears here even though
    // no drawing was refused.
    EXPECT_EQ(UpdateSummary(*outcome), "drawings before " + std::to_string(before) + ", after " +
                                           std::to_string(before + 1) + ": added 1, corrected 1, unchanged 1, kept " +
                                           std::to_string(before - 2) +
                                           ", removed 0; lines skipped 3, drawings refused 0");
    EXPECT_EQ(RowOf(database, stored[1].first).result, "01 02 03 04 05 06");
    EXPECT_EQ(RowOf(database, stored[1].first).result2, "7");
    EXPECT_EQ(RowOf(database, "2030002").result, "11 12 13 14 15 16");
    // Applying an update for game 18 leaves the drawings of game 2 untouched, even though the
    // script carried a game-2 drawing.
    EXPECT_EQ(DrawingCount(database, 2), lottoMaxBefore);

    // The same script again changes nothing.
    outcome = ApplyUpdate(database, 18, checked, UpdateMode::Merge);
    // After the first run all three script drawings match stored rows. A second run therefore
    // counts them all as unchanged and adds or corrects nothing.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->unchanged, 3);
    EXPECT_EQ(outcome->added + outcome->corrected, 0);
}

// In Replace mode, stored drawings whose label the script lacks are deleted, along with any extra
// copy of a label the script does name. Only the script's two drawings remain.
TEST(UpdateApplyTest, AReplaceLeavesExactlyTheScriptsDrawings) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long before = DrawingCount(database, 18);
    // A label stored twice (an older store) goes as well.
    const auto stored = FirstStored(database, 1);
    // After this insert, game 18 holds before + 1 rows, and two of them carry stored[0]'s label.
    ASSERT_TRUE(database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (18, ?, ?, '')",
                                 {stored[0].first, std::string("1 2 3 4 5 6")}));
    const CheckedUpdate checked =
        CheckUpdateScript(ScriptLines(18, stored[0].first, stored[0].second.result, stored[0].second.result2) +
                              ScriptLines(18, "2030002", "11 12 13 14 15 16"),
                          kCa649);
    const auto wouldGo = CountDrawingsNotInUpdate(database, 18, checked);
    ASSERT_TRUE(wouldGo.has_value());
    EXPECT_EQ(*wouldGo, before);  // all but the matched one, plus its second copy
    auto outcome = ApplyUpdate(database, 18, checked, UpdateMode::Replace);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().detail;
    // The number removed equals the count previewed by CountDrawingsNotInUpdate, so the figure
    // shown before a Replace matches what it deletes.
    EXPECT_EQ(outcome->removed, *wouldGo);
    EXPECT_EQ(outcome->kept, 0);
    EXPECT_EQ(outcome->added, 1);
    // Two drawings remain: the matched label, now stored once, and the added "2030002".
    EXPECT_EQ(outcome->drawingsAfter, 2);
    const auto drawings = ReadDrawings(database, 18);
    ASSERT_EQ(drawings->size(), 2u);
}

// Each case yields exactly one refusal with a given reason. r1 has 99, which is outside a pool of
// 49. r7 has a bonus of 50, which is also outside it. A whitespace-only label counts as empty. An
// INSERT with no following UPDATE has no numbers. Labels that match after trimming count as a
// repeat.
TEST(UpdateApplyTest, EachDrawingIsCheckedAsAHandEntryIs) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    using Reason = RefusedDrawing::Reason;
    const struct {
        std::string lines;
        std::string label;
        Reason reason;
    } cases[] = {
        {ScriptLines(18, "r1", "1 2 3 4 5 99"), "r1", Reason::MainNumbers},  // outside the pool
        {ScriptLines(18, "r2", "a b c d e f"), "r2", Reason::MainNumbers},   // text numbers
        {ScriptLines(18, "r3", "1 2 3 4 5"), "r3", Reason::MainNumbers},     // too few
        {ScriptLines(18, "r4", "1 2 3 4 5 5"), "r4", Reason::MainNumbers},   // a number twice
        {ScriptLines(18, "r5", "99999999999 1 2 3 4 5"), "r5", Reason::MainNumbers},
        {ScriptLines(18, "r6", "1 2 3 4 5 6", "abc"), "r6", Reason::Bonus},
        {ScriptLines(18, "r7", "1 2 3 4 5 6", "50"), "r7", Reason::Bonus},
        {ScriptLines(18, "", "1 2 3 4 5 6"), "", Reason::EmptyLabel},
        {ScriptLines(18, "  ", "1 2 3 4 5 6"), "  ", Reason::EmptyLabel},
        {"INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, 'r8')\r\n", "r8", Reason::NoNumbers},
        {ScriptLines(18, "ok", "1 2 3 4 5 6") + ScriptLines(18, "ok", "1 2 3 4 5 7"), "ok", Reason::RepeatedLabel},
        {ScriptLines(18, " r9", "1 2 3 4 5 6") + ScriptLines(18, "r9 ", "1 2 3 4 5 6"), "r9", Reason::RepeatedLabel},
    };
    std::string all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const CheckedUpdate checked = CheckUpdateScript(c.lines, kCa649);
        // In the repeated-label cases the first drawing is accepted, and only the repeat is
        // refused.
        ASSERT_EQ(checked.refused.size(), 1u);
        EXPECT_EQ(checked.refused[0].label, c.label);
        EXPECT_EQ(checked.refused[0].reason, c.reason);
        // Every refusal reason produces some message text for the game.
        EXPECT_FALSE(RefusalText(checked.refused[0], kCa649).empty());
        all += c.lines;
    }
    // Together: the valid drawings ("ok" and "r9", labels trimmed) go in, the rest is reported.
    const long before = DrawingCount(database, 18);
    // No mode is passed here. The final count of before + 2 shows that the stored drawings are
    // kept.
    auto outcome = ApplyUpdateScript(database, kCa649, all);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->added, 2);
    // The refusals of the joined text equal the number of cases, so each case still contributes
    // exactly one refusal when combined with the others.
    EXPECT_EQ(outcome->refused.size(), std::size(cases));
    EXPECT_EQ(DrawingCount(database, 18), before + 2);
    // The repeated INSERT is left out; the UPDATE after it names the one "ok" there is.
    EXPECT_EQ(RowOf(database, "ok").result, "1 2 3 4 5 7");
    // "r9" is stored under its trimmed label, which is why this lookup without spaces finds it.
    EXPECT_EQ(RowOf(database, "r9").result, "1 2 3 4 5 6");
    // No bonus is written as empty or as zero, as a hand entry stores it.
    EXPECT_TRUE(CheckUpdateScript(ScriptLines(18, "z", "1 2 3 4 5 6", "0"), kCa649).refused.empty());
}

// None of these texts yields a valid game-18 drawing. Some are empty or foreign text, some belong
// only to game 2, one has an UPDATE without its INSERT, one an INSERT without numbers, and one a
// number outside the pool. In both modes the call fails with NoDrawingsForGame and the drawing
// count stays the same, so a Replace with such a text never empties the game.
TEST(UpdateApplyTest, AScriptWithoutAValidDrawingOfTheGameTouchesNothing) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long before = DrawingCount(database, 18);
    const std::string texts[] = {"", "\r\n\r\n", "<html>404</html>\r\n", ScriptLines(2, "1", "1 2 3 4 5 6 7"),
                                 "UPDATE FL_Issue SET result='1', result2='' where cpid=18 and LotIssue='1'\r\n",
                                 // one INSERT line once turned a whole game into one drawing
                                 "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '1')\r\n",
                                 ScriptLines(18, "1", "1 2 3 4 5 60")};
    for (const std::string& text : texts) {
        for (const UpdateMode mode : {UpdateMode::Merge, UpdateMode::Replace}) {
            auto outcome = ApplyUpdateScript(database, kCa649, text, mode);
            ASSERT_FALSE(outcome.has_value());
            EXPECT_EQ(outcome.error().kind, MaintenanceError::Kind::NoDrawingsForGame);
            EXPECT_EQ(DrawingCount(database, 18), before);
        }
    }
}

TEST(UpdateApplyTest, ACancelledUpdateRollsBackAndProgressReachesTheEnd) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long before = DrawingCount(database, 18);
    // The 3000 labels run from 100000 upwards. The later count of before + 3000 shows that none of
    // them was already stored.
    const CheckedUpdate checked = CheckUpdateScript(testing::NumberedScript(18, 3000), kCa649);
    ASSERT_EQ(checked.drawings.size(), 3000u);

    std::atomic<bool> cancel{false};
    std::vector<std::int64_t> seen;
    // The callback sets the cancel flag once 1000 drawings are reported done. It also checks that
    // the total is always the script's 3000.
    const UpdateControl control{[&](std::int64_t done, std::int64_t total) {
                                    seen.push_back(done);
                                    EXPECT_EQ(total, 3000);
                                    if (done >= 1000) cancel = true;
                                },
                                &cancel};
    auto cancelled = ApplyUpdate(database, 18, checked, UpdateMode::Replace, control);
    ASSERT_FALSE(cancelled.has_value());
    EXPECT_EQ(cancelled.error().kind, MaintenanceError::Kind::Cancelled);
    // The count is unchanged even though Replace mode was used, so the cancelled run's deletions
    // and inserts are rolled back together.
    EXPECT_EQ(DrawingCount(database, 18), before);

    // The second control points at the same flag, so the flag is cleared first and the seen list
    // is emptied.
    cancel = false;
    seen.clear();
    auto applied = ApplyUpdate(database, 18, checked, UpdateMode::Merge,
                               UpdateControl{[&](std::int64_t done, std::int64_t) { seen.push_back(done); }, &cancel});
    ASSERT_TRUE(applied.has_value());
    // The progress values never go down, and the last one equals the total.
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(seen.back(), 3000);
    EXPECT_EQ(DrawingCount(database, 18), before + 3000);
}

TEST(UpdateApplyTest, TheStoreBeforeAnUpdateIsKeptBesideIt) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long before = DrawingCount(database, 18);
    // A temporary file of a killed update (its process long gone) is cleared away.
    const auto leftover = folder.Path() / "inc" / "scute.dll.before-update.tmp-999999";
    testing::WriteBytes(leftover, "half a copy");
    // The copy is made before the update. The checks below show the stale temporary file is gone
    // and the copy holds the store as it was before.
    ASSERT_TRUE(KeepStoreBeforeUpdate(folder.Path()).has_value());
    ASSERT_TRUE(ApplyUpdateScript(database, kCa649, testing::NumberedScript(18, 5), UpdateMode::Replace).has_value());
    EXPECT_FALSE(std::filesystem::exists(leftover));
    ASSERT_TRUE(CheckDrawDatabaseFile(BeforeUpdatePath(folder.Path())).has_value());
    // The copy is opened with the same password as the live store. It still holds the before
    // count, while the live store holds only the five drawings the Replace left.
    auto kept = Database::Open(BeforeUpdatePath(folder.Path()), kDrawDatabasePassword, Database::OpenMode::MustExist);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(DrawingCount(*kept, 18), before);
    EXPECT_EQ(DrawingCount(database, 18), 5);
}

// The first INSERT's label contains doubled quotes and statement text, and it is stored purely as
// a label with its numbers. The third and fourth lines have text after the closing quote, so both
// are skipped. One drawing is added, two lines are skipped, and the FL_leixing table and game 2
// keep their counts.
TEST(UpdateApplyTest, HostileTextStaysTheTextOfItsOwnDrawing) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long games = testing::CountRows(database, "SELECT count(*) FROM FL_leixing");
    const long otherGame = DrawingCount(database, 2);
    const long before = DrawingCount(database, 18);
    const std::string text =
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '''; DROP TABLE FL_leixing; --')\r\n"
        "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='' where cpid=18 and "
        "LotIssue='''; DROP TABLE FL_leixing; --'\r\n"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, 'x'); DROP TABLE FL_leixing; --')\r\n"
        "UPDATE FL_Issue SET result=''; DELETE FROM FL_Issue; --', result2='' where cpid=18 and LotIssue='x'\r\n";
    auto outcome = ApplyUpdateScript(database, kCa649, text);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->added, 1);
    EXPECT_EQ(outcome->skippedLines, 2);
    EXPECT_EQ(testing::CountRows(database, "SELECT count(*) FROM FL_leixing"), games);
    EXPECT_EQ(DrawingCount(database, 2), otherGame);
    EXPECT_EQ(DrawingCount(database, 18), before + 1);
    // The label is stored with its doubled quote turned back into a single one.
    EXPECT_EQ(RowOf(database, "'; DROP TABLE FL_leixing; --").result, "01 02 03 04 05 06");
}

// A missing file, a folder and a named pipe are all refused with CannotReadFile. A file one byte
// over kUpdateScriptLimit is refused, and a file of exactly the limit is read whole.
TEST(UpdateApplyTest, OnlyRegularFilesWithinTheLimitAreRead) {
    testing::TemporaryFolder folder;
    const auto fifo = folder.Path() / "pipe.sql";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& path : {folder.Path() / "missing.sql", folder.Path(), fifo}) {
        auto read = ReadUpdateScriptFile(path);
        ASSERT_FALSE(read.has_value()) << path;
        EXPECT_EQ(read.error().kind, MaintenanceError::Kind::CannotReadFile);
    }
    const auto large = folder.Path() / "large.sql";
    // The comma expression first writes an empty file. resize_file then extends it with zero bytes
    // to one past the limit.
    std::filesystem::resize_file((testing::WriteBytes(large, ""), large), kUpdateScriptLimit + 1);
    EXPECT_FALSE(ReadUpdateScriptFile(large).has_value());
    std::filesystem::resize_file(large, kUpdateScriptLimit);
    // At exactly the limit every byte is returned, with the zero bytes included as they are.
    EXPECT_EQ(ReadUpdateScriptFile(large).value().size(), kUpdateScriptLimit);
}

// The rows go in out of order, and the script lists them sorted by label: "2009031", then
// "2009100", then "it's". A null result2 is written as '', the integer 0 as '0', and result
// spacing is kept verbatim. Quotes are doubled. The label containing a line break is left out and
// counted, because a break would split its statement.
TEST(UpdateApplyTest, TheWrittenScriptIsTheStoredDrawingsInLabelOrder) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    // Clearing game 30 first means the written script holds only the four rows inserted here.
    ASSERT_TRUE(database.Execute("DELETE FROM FL_Issue WHERE cpid = 30").has_value());
    const std::vector<std::vector<SqlValue>> rows{
        {std::string("2009100"), std::string("1 2 3 4 5 6"), std::string("7")},
        {std::string("2009031"), std::string("01 02 03 04 05 06"), std::monostate{}},
        {std::string("it's"), std::string(" 3  4 "), std::int64_t{0}},
        {std::string("bad\nlabel"), std::string("1"), std::string("")},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (30, ?, ?, ?)",
                                     {row[0], row[1], row[2]}));
    }
    auto written = WriteUpdateScript(database, 30);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->drawingsWritten, 3);
    EXPECT_EQ(written->drawingsLeftOut, 1);
    EXPECT_EQ(written->text,
              "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(30, '2009031')\r\n"
              "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='' where cpid=30 and LotIssue='2009031'\r\n"
              "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(30, '2009100')\r\n"
              "UPDATE FL_Issue SET result='1 2 3 4 5 6', result2='7' where cpid=30 and LotIssue='2009100'\r\n"
              "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(30, 'it''s')\r\n"
              "UPDATE FL_Issue SET result=' 3  4 ', result2='0' where cpid=30 and LotIssue='it''s'\r\n");
}

TEST(UpdateApplyTest, AWrittenScriptAppliedToAnotherStoreGivesTheSameDrawings) {
    testing::TemporaryFolder publisher;
    testing::TemporaryFolder reader;
    const Database source = testing::OpenStore(publisher.Path());
    const Database target = testing::OpenStore(reader.Path());
    // The target's game 18 is emptied, so every drawing must come from the written script and
    // drawingsBefore is 0.
    ASSERT_TRUE(target.Execute("DELETE FROM FL_Issue WHERE cpid = 18").has_value());
    auto written = WriteUpdateScript(source, 18);
    ASSERT_TRUE(written.has_value());
    const auto file = reader.Path() / "ca649.sql";
    testing::WriteBytes(file, written->text);
    // The text goes through a file and ReadUpdateScriptFile, so the round trip also covers the
    // file-size and file-type checks.
    auto text = ReadUpdateScriptFile(file);
    ASSERT_TRUE(text.has_value());
    auto outcome = ApplyUpdateScript(target, kCa649, *text);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().detail;
    EXPECT_EQ(outcome->drawingsBefore, 0);
    EXPECT_EQ(outcome->skippedLines, 0);
    // gtest evaluates a streamed message only when the check fails, so front() is reached only
    // when refused is non-empty.
    EXPECT_TRUE(outcome->refused.empty()) << RefusalText(outcome->refused.front(), kCa649);
    const auto expected = ReadDrawings(source, 18);
    const auto actual = ReadDrawings(target, 18);
    ASSERT_EQ(actual->size(), expected->size());
    // Requiring more than 100 drawings keeps the comparison loop from passing on two empty stores.
    ASSERT_GT(actual->size(), 100u);
    for (std::size_t i = 0; i < actual->size(); ++i) {
        // Comparing by index shows that ReadDrawings returns both stores' drawings in the same
        // order.
        EXPECT_EQ((*actual)[i].lotissue, (*expected)[i].lotissue);
        EXPECT_EQ((*actual)[i].result, (*expected)[i].result);
        EXPECT_EQ((*actual)[i].result2, (*expected)[i].result2);
    }
}

}  // namespace
}  // namespace tesseron
