// Reading update scripts: the two statement forms in their tolerated spellings, and every
// other line skipped and counted, never executed.

#include "maintenance/core/UpdateScript.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

// Holds the expected parse of one line. isInsert and isUpdate say which of the two optional
// members must be set. cpid and label are checked for either form, and the two result fields only
// for an UPDATE.
struct LineCase {
    const char* line;
    bool isInsert;
    bool isUpdate;
    std::int64_t cpid;
    const char* label;
    const char* result;
    const char* result2;
};

// These lines are accepted despite mixed case, extra spaces, tabs and one trailing semicolon with
// spaces. A doubled quote in a label becomes one quote. An empty label still parses here, and it
// is refused later, at the drawing check, as EmptyLabel.
TEST(UpdateScriptTest, ParsesBothFormsInAnyCaseAndSpacing) {
    const LineCase cases[] = {
        {"INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '2009031')", true, false, 12, "2009031", "", ""},
        {"insert into fl_issue ( CPID ,lotissue )values( 12,'2009031' )", true, false, 12, "2009031", "", ""},
        {"  \tInSeRt   INTO FL_Issue(cpid,LotIssue) VALUES(12, '39890');  ", true, false, 12, "39890", "", ""},
        {"INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, 'it''s')", true, false, 12, "it's", "", ""},
        {"INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '')", true, false, 12, "", "", ""},
        {"UPDATE FL_Issue SET result='01 07 12 23 35 41', result2='7' where cpid=12 and LotIssue='2009031'", false,
         true, 12, "2009031", "01 07 12 23 35 41", "7"},
        {"update fl_issue set RESULT = '1 2 3' ,RESULT2='' WHERE CPID= 3 AND lotissue ='x''y'", false, true, 3, "x'y",
         "1 2 3", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto statement = ParseScriptLine(c.line);
        ASSERT_TRUE(statement.has_value());
        // Each accepted line sets exactly one of insert and update.
        ASSERT_EQ(statement->insert.has_value(), c.isInsert);
        ASSERT_EQ(statement->update.has_value(), c.isUpdate);
        if (c.isInsert) {
            EXPECT_EQ(statement->insert->cpid, c.cpid);
            EXPECT_EQ(statement->insert->lotissue, c.label);
        } else {
            EXPECT_EQ(statement->update->cpid, c.cpid);
            EXPECT_EQ(statement->update->lotissue, c.label);
            EXPECT_EQ(statement->update->result, c.result);
            EXPECT_EQ(statement->update->result2, c.result2);
        }
    }
}

// Each of these lines must yield no statement. Among them are other statements and tables, a
// second statement or a second semicolon, an unclosed bracket or quote, and a quoted, negative,
// suffixed or too-large cpid. Others run the keywords together, swap the column order, add a
// trailing comment, or give an UPDATE that lacks LotIssue, lacks result2 or uses "or". Still
// others carry text after a closing quote.
TEST(UpdateScriptTest, RefusesEverythingElse) {
    const char* const lines[] = {
        "DELETE FROM FL_Issue",
        "DROP TABLE FL_leixing",
        "INSERT INTO FL_leixing(cpid, LotIssue) VALUES(12, '1')",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '1'); DELETE FROM FL_Issue",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '1') ;;",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '1'",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, 'unterminated)",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES('12', '1')",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(-12, '1')",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12abc, '1')",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(99999999999999999999, '1')",
        "INSERTINTO FL_Issue(cpid, LotIssue) VALUES(12, '1')",
        "INSERT INTO FL_Issue(LotIssue, cpid) VALUES('1', 12)",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '1') -- comment",
        "UPDATE FL_Issue SET result='1', result2='2' where cpid=12",
        "UPDATE FL_Issue SET result='1' where cpid=12 and LotIssue='1'",
        "UPDATE FL_Issue SET result='1', result2='2' where cpid=12 or LotIssue='1'",
        "UPDATE FL_Issue SET result='01 02'; DROP TABLE FL_leixing; --', result2='' where cpid=12 and LotIssue='1'",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, 'x'); DROP TABLE FL_leixing; --')",
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '\xff\xfe')",
        "\x89PNG",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseScriptLine(line).has_value());
    }
}

// Traces the text below. 2009031 gets both results. The game-5 pair counts as two skipped lines.
// The UPDATE of 2009033 comes before its INSERT, so it is skipped, and 2009033 is left with no
// result. The garbage line is skipped, which makes four. Blank and whitespace-only lines are not
// counted. \r\n, \n and a lone \r all end a line, and the last UPDATE needs no line ending.
TEST(UpdateScriptTest, TakesOnlyTheGamesLinesAndCountsTheRest) {
    const std::string text =
        "\xEF\xBB\xBF"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '2009031')\r\n"
        "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='7' where cpid=12 and LotIssue='2009031'\r\n"
        "\r\n"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(5, '2009031')\n"                         // other game
        "UPDATE FL_Issue SET result='9', result2='9' where cpid=5 and LotIssue='2009031'\n"   // other game
        "UPDATE FL_Issue SET result='9', result2='9' where cpid=12 and LotIssue='2009033'\r"  // no such drawing yet
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '2009033')\r"
        "garbage line\r\n"
        "   \t  \r\n"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '2009032')\n"
        "UPDATE FL_Issue SET result='11 12 13 14 15 16', result2='' where cpid=12 and LotIssue='2009032'";
    const ParsedUpdateScript script = ParseUpdateScript(text, 12);
    ASSERT_EQ(script.drawings.size(), 3u);
    EXPECT_EQ(script.drawings[0].lotissue, "2009031");
    EXPECT_EQ(script.drawings[0].result, "01 02 03 04 05 06");
    EXPECT_EQ(script.drawings[0].result2, "7");
    // Drawings are kept in script order, so 2009033 comes before 2009032.
    EXPECT_EQ(script.drawings[1].lotissue, "2009033");
    EXPECT_FALSE(script.drawings[1].result.has_value());
    EXPECT_EQ(script.drawings[2].lotissue, "2009032");
    EXPECT_EQ(script.drawings[2].result, "11 12 13 14 15 16");
    EXPECT_EQ(script.drawings[2].result2, "");
    EXPECT_EQ(script.skippedLines, 4);  // two of game 5, the early UPDATE, the garbage line
}

TEST(UpdateScriptTest, EmptyAndForeignTextsHoldNoDrawing) {
    EXPECT_TRUE(ParseUpdateScript("", 12).drawings.empty());
    EXPECT_EQ(ParseUpdateScript("", 12).skippedLines, 0);
    // The length is given because the text contains zero bytes, which would cut a plain C string
    // short.
    const ParsedUpdateScript picture = ParseUpdateScript(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 12);
    EXPECT_TRUE(picture.drawings.empty());
    EXPECT_GT(picture.skippedLines, 0);
    const ParsedUpdateScript html = ParseUpdateScript("<html>\n<body>Not found</body>\n</html>\n", 12);
    EXPECT_TRUE(html.drawings.empty());
    // The final newline does not add a fourth counted line.
    EXPECT_EQ(html.skippedLines, 3);
}

// The second INSERT of label "1" adds no drawing and is recorded once in repeatedLabels. It is not
// counted as skipped. The last INSERT is longer than kUpdateScriptLineLimit because its label
// alone has that length, so it is the one skipped line.
TEST(UpdateScriptTest, ARepeatedLabelKeepsTheFirstDrawingAndOverlongLinesAreSkipped) {
    const std::string longLabel(kUpdateScriptLineLimit, '9');
    const std::string text =
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '1')\n"
        "UPDATE FL_Issue SET result='1 2 3 4 5 6', result2='' where cpid=12 and LotIssue='1'\n"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '1')\n"
        "UPDATE FL_Issue SET result='7 8 9 10 11 12', result2='' where cpid=12 and LotIssue='1'\n"
        "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '" +
        longLabel + "')\n";
    const ParsedUpdateScript script = ParseUpdateScript(text, 12);
    ASSERT_EQ(script.drawings.size(), 1u);
    // The UPDATE after the repeat names the one drawing of that label, as it would in the store.
    EXPECT_EQ(script.drawings[0].result, "7 8 9 10 11 12");
    EXPECT_EQ(script.repeatedLabels, std::vector<std::string>{"1"});
    EXPECT_EQ(script.skippedLines, 1);
}

}  // namespace
}  // namespace tesseron
