// Applying update scripts to a real store, and writing them from one.

#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateScriptWriter.h"

#include "MaintenanceFixture.h"

namespace tesseron {
namespace {

using testing::DrawingCount;

TEST(UpdateApplyTest, ReplacesOnlyTheGamesDrawingsAndReportsTheCounts) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long lottoMaxBefore = DrawingCount(database, 2);
    const long before = DrawingCount(database, 18);
    ASSERT_GT(before, 100);
    const std::string text = testing::ScriptLines(18, "2030001", "01 02 03 04 05 06", "7") + "not a statement\r\n" +
                             testing::ScriptLines(18, "2030002", "11 12 13 14 15 16") +
                             testing::ScriptLines(2, "9", "1 2 3 4 5 6 7");
    auto outcome = ApplyUpdateScript(database, 18, ParseUpdateScript(text, 18));
    ASSERT_TRUE(outcome.has_value()) << outcome.error().detail;
    EXPECT_EQ(outcome->drawingsBefore, before);
    EXPECT_EQ(outcome->drawingsAfter, 2);
    EXPECT_EQ(outcome->skippedLines, 3);
    EXPECT_EQ(UpdateSummary(*outcome), "drawings before " + std::to_string(before) + ", after 2, lines skipped 3");
    const auto drawings = ReadDrawings(database, 18);
    ASSERT_EQ(drawings->size(), 2u);
    EXPECT_EQ((*drawings)[0].lotissue, "2030002");
    EXPECT_EQ((*drawings)[0].result, "11 12 13 14 15 16");
    EXPECT_EQ((*drawings)[1].result2, "7");
    EXPECT_EQ(DrawingCount(database, 2), lottoMaxBefore);
}

TEST(UpdateApplyTest, AScriptWithoutADrawingOfTheGameTouchesNothing) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long before = DrawingCount(database, 18);
    const std::string texts[] = {"", "\r\n\r\n", "<html>404</html>\r\n", testing::ScriptLines(2, "1", "1 2 3 4 5 6 7"),
                                 "UPDATE FL_Issue SET result='1', result2='' where cpid=18 and LotIssue='1'\r\n"};
    for (const std::string& text : texts) {
        auto outcome = ApplyUpdateScript(database, 18, ParseUpdateScript(text, 18));
        ASSERT_FALSE(outcome.has_value());
        EXPECT_EQ(outcome.error().kind, MaintenanceError::Kind::NoDrawingsForGame);
        EXPECT_EQ(DrawingCount(database, 18), before);
    }
    auto missing = ApplyUpdateScriptFile(database, 18, folder.Path() / "inc" / "ca649.sql");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, MaintenanceError::Kind::CannotReadFile);
    EXPECT_EQ(DrawingCount(database, 18), before);
}

TEST(UpdateApplyTest, HostileTextStaysTheTextOfItsOwnDrawing) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
    const long games = testing::CountRows(database, "SELECT count(*) FROM FL_leixing");
    const long otherGame = DrawingCount(database, 2);
    const std::string text =
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '''; DROP TABLE FL_leixing; --')\r\n"
        "UPDATE FL_Issue SET result='01 02''; DROP TABLE FL_leixing; --', result2='' where cpid=18 and "
        "LotIssue='''; DROP TABLE FL_leixing; --'\r\n"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, 'x'); DROP TABLE FL_leixing; --')\r\n"
        "UPDATE FL_Issue SET result=''; DELETE FROM FL_Issue; --', result2='' where cpid=18 and LotIssue='x'\r\n";
    auto outcome = ApplyUpdateScript(database, 18, ParseUpdateScript(text, 18));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->drawingsAfter, 1);
    EXPECT_EQ(outcome->skippedLines, 2);
    EXPECT_EQ(testing::CountRows(database, "SELECT count(*) FROM FL_leixing"), games);
    EXPECT_EQ(DrawingCount(database, 2), otherGame);
    const auto drawings = ReadDrawings(database, 18);
    ASSERT_EQ(drawings->size(), 1u);
    EXPECT_EQ((*drawings)[0].lotissue, "'; DROP TABLE FL_leixing; --");
    EXPECT_EQ((*drawings)[0].result, "01 02'; DROP TABLE FL_leixing; --");
}

TEST(UpdateApplyTest, TheWrittenScriptIsTheStoredDrawingsInLabelOrder) {
    testing::TemporaryFolder folder;
    const Database database = testing::OpenStore(folder.Path());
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
    ASSERT_TRUE(target.Execute("DELETE FROM FL_Issue WHERE cpid = 18").has_value());
    auto written = WriteUpdateScript(source, 18);
    ASSERT_TRUE(written.has_value());
    const auto file = reader.Path() / "inc" / "ca649.sql";
    testing::WriteBytes(file, written->text);
    auto outcome = ApplyUpdateScriptFile(target, 18, file);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().detail;
    EXPECT_EQ(outcome->drawingsBefore, 0);
    EXPECT_EQ(outcome->skippedLines, 0);
    const auto expected = ReadDrawings(source, 18);
    const auto actual = ReadDrawings(target, 18);
    ASSERT_EQ(actual->size(), expected->size());
    ASSERT_GT(actual->size(), 100u);
    for (std::size_t i = 0; i < actual->size(); ++i) {
        EXPECT_EQ((*actual)[i].lotissue, (*expected)[i].lotissue);
        EXPECT_EQ((*actual)[i].result, (*expected)[i].result);
        EXPECT_EQ((*actual)[i].result2, (*expected)[i].result2);
    }
}

}  // namespace
}  // namespace tesseron
