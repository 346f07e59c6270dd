/*
 * Tests drawing text files. SplitTextLines accepts CR, LF and CRLF line ends. ExportDrawings
 * writes drawings with CRLF and a dash before a nonzero bonus. ImportDrawings reads such files
 * back: it skips labels already stored, rejects bad lines with their line numbers and reasons,
 * stops at the first empty line, and stores nothing when an insert fails.
 */
#include "analysis/core/DrawingExport.h"
#include "analysis/core/DrawingImport.h"
#include "analysis/core/RecentDrawings.h"

#include "AnalysisStore.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace tesseron {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    // The file is read in binary mode, so the CR bytes stay in the text that is compared.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SplitTextLinesTest, AnyLineEndEndsALine) {
    const std::vector<std::string_view> expected{"a 1", "b 2", "", "c 3"};
    for (const char* content :
         {"a 1\r\nb 2\r\n\r\nc 3\r\n", "a 1\nb 2\n\nc 3\n", "a 1\rb 2\r\rc 3\r", "a 1\r\nb 2\n\rc 3"}) {
        EXPECT_EQ(SplitTextLines(content), expected) << content;
    }
    EXPECT_TRUE(SplitTextLines("").empty());
}

class DrawingFileTest : public testing::AnalysisStore {};

TEST_F(DrawingFileTest, ExportWritesTheLastDrawingsAsStoredWithCrLf) {
    Store("2008002", "07 08 09 10 11 12");
    Store("2008001", "01 02 03 04 05 06", "07");
    Store("39571", "01 02 03 04 05 09");
    Store("2008003", "13 14 15 16 17 18", "0");  // a hand entry without a bonus stores 0
    const auto target = folder_.Path() / "out.txt";
    // The export order puts 39571 before 2008001, so a count of 2 writes 2008002 and 2008003. A
    // bonus of "0", like an empty one, is written without a dash.
    EXPECT_EQ(ExportDrawings(*database_, game_.cpid, 2, target), 2);
    EXPECT_EQ(ReadAll(target), "2008002 07 08 09 10 11 12\r\n2008003 13 14 15 16 17 18\r\n");
    EXPECT_EQ(ExportDrawings(*database_, game_.cpid, 36, target), 4);
    EXPECT_EQ(ReadAll(target),
              "39571 01 02 03 04 05 09\r\n2008001 01 02 03 04 05 06-07\r\n2008002 07 08 09 10 11 12\r\n"
              "2008003 13 14 15 16 17 18\r\n");
    // A count of 0 still opens the file and leaves it empty.
    EXPECT_EQ(ExportDrawings(*database_, game_.cpid, 0, target), 0);
    EXPECT_EQ(ReadAll(target), "");
    // A target inside a missing folder makes the export fail.
    EXPECT_FALSE(ExportDrawings(*database_, game_.cpid, 5, folder_.Path() / "no such folder" / "out.txt"));
}

TEST_F(DrawingFileTest, RoundTripsWithEveryLineEnd) {
    Store("2008001", "01 02 03 04 05 06", "07");
    Store("2008002", "11 12 13 14 15 16");
    Store("39571", "21 22 23 24 25 26", "9");
    const auto target = folder_.Path() / "history.txt";
    ASSERT_TRUE(ExportDrawings(*database_, game_.cpid, 36, target));
    const std::string crlf = ReadAll(target);
    const auto exported = RecentDrawings(*database_, game_.cpid, 36);

    CurrentGame other = game_;
    // Importing into a second game keeps the exported game's rows intact for the comparison.
    other.cpid = 9002;
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        std::string content = crlf;
        // Each CRLF is replaced with the line end under test, and the search resumes past the
        // replacement.
        for (std::size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at + 1)) {
            content.replace(at, 2, lineEnd);
        }
        // The second game is emptied at the start of each round, because the previous round stored
        // its drawings there.
        ASSERT_TRUE(database_->Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{other.cpid}}));
        auto report = ImportDrawings(*database_, other, content);
        ASSERT_TRUE(report.has_value());
        // lineEnd[1] is 10 for CRLF and 0 for the one-character line ends.
        EXPECT_EQ(report->added, 3) << "line end " << static_cast<int>(lineEnd[1]);
        EXPECT_TRUE(report->rejected.empty());
        const auto imported = RecentDrawings(*database_, other.cpid, 36);
        ASSERT_EQ(imported->size(), exported->size());
        for (std::size_t i = 0; i < imported->size(); ++i) {
            EXPECT_EQ((*imported)[i].lotissue, (*exported)[i].lotissue);
            EXPECT_EQ((*imported)[i].result, (*exported)[i].result);
            EXPECT_EQ((*imported)[i].result2, (*exported)[i].result2);
        }
        // The same file again adds nothing.
        auto again = ImportDrawings(*database_, other, content);
        EXPECT_EQ(again->added, 0);
        // A label already stored counts as skipped, not as rejected.
        EXPECT_EQ(again->skipped, 3);
    }
}

TEST_F(DrawingFileTest, ADateLabelImportedTwiceIsStoredOnce) {
    const std::string content = "2008-05-03 01 02 03 04 05 06\r\n";
    EXPECT_EQ(ImportDrawings(*database_, game_, content)->added, 1);
    const auto second =
        ImportDrawings(*database_, game_, content + "2008/5/3 01 02 03 04 05 07\r\n39571 01 02 03 04 05 08\r\n");
    EXPECT_EQ(second->added, 0);
    EXPECT_EQ(second->skipped, 3);
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"39571"}));
}

TEST_F(DrawingFileTest, BadLinesAreRejectedWithTheirNumbersAndAnEmptyLineEndsTheImport) {
    const std::string content =
        "2008001 01 02 03 04 05 06-07\r\n"
        "2008002\r\n"                    // no numbers
        "2008003 01 02 03 04 05\r\n"     // too few
        "2008004 01 02 03 04 05 60\r\n"  // beyond the pool
        "2008005 01 01 03 04 05 06\r\n"  // repeated
        "  2008006   11 12 13 14 15 16  \r\n"
        "2008007 01 02 03 04 05 06 -\r\n"  // a dash without a bonus
        "\r\n"
        "2008008 01 02 03 04 05 06\r\n"
        "garbage\r\n";
    auto report = ImportDrawings(*database_, game_, content);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->added, 3);
    EXPECT_EQ(report->skipped, 0);
    EXPECT_EQ(report->unread, 2);
    ASSERT_EQ(report->rejected.size(), 4u);
    const std::vector<std::pair<int, RejectedLine::Reason>> rejected{{2, RejectedLine::Reason::NoNumbers},
                                                                     {3, RejectedLine::Reason::WrongNumbers},
                                                                     {4, RejectedLine::Reason::WrongNumbers},
                                                                     {5, RejectedLine::Reason::WrongNumbers}};
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        EXPECT_EQ(report->rejected[i].lineNumber, rejected[i].first);
        EXPECT_EQ(report->rejected[i].reason, rejected[i].second);
    }
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"2008001", "2008006", "2008007"}));
    auto rows = database_->Query("SELECT result, result2 FROM FL_Issue WHERE cpid = ? ORDER BY rowid",
                                 {std::int64_t{game_.cpid}});
    rows->MoveFirst();
    EXPECT_EQ(rows->Text("result"), "01 02 03 04 05 06");
    EXPECT_EQ(rows->Text("result2"), "07");
    rows->MoveNext();
    EXPECT_EQ(rows->Text("result2"), "");  // a line without a dash after one with a dash
}

TEST_F(DrawingFileTest, ImportRefusesOverlongLinesBadBonusesAndLabelsThatAreNoText) {
    // Each line against the game 6 of 49; the reason is the one the line is named with.
    using Reason = RejectedLine::Reason;
    struct Case {
        std::string line;
        std::optional<Reason> refused;  // nullopt: stored
    };
    const std::string numbers = "01 02 03 04 05 06";
    const std::vector<Case> cases{
        {"3001 " + numbers + std::string(kLongestImportLine - 5 - numbers.size(), ' '), std::nullopt},  // at the limit
        {"3002 " + numbers + std::string(kLongestImportLine - 4 - numbers.size(), ' '), Reason::TooLong},
        {"3003 " + numbers + "-" + std::string(4 * kLongestImportLine, '7'), Reason::TooLong},
        {std::string(kLongestImportLine + 1, '9') + " " + numbers, Reason::TooLong},
        {"3004 " + numbers + "-abc", Reason::WrongBonus},
        {"3005 " + numbers + "-99999999999", Reason::WrongBonus},
        {"3006 " + numbers + "-50", Reason::WrongBonus},
        {"3007 " + numbers + "-0", std::nullopt},  // the hand entry's "no bonus", as exported
        {"3008 " + numbers + "-7 8", Reason::WrongBonus},
        {"3009 " + numbers + std::string("-7\0", 3), Reason::WrongBonus},
        {"3016 " + numbers + "--7", Reason::WrongBonus},
        {"3010 " + numbers + "-49", std::nullopt},
        {std::string("30\0"
                     "11 ",
                     6) +
             numbers,
         Reason::BadLabel},
        {"30\xff"
         "12 " +
             numbers,
         Reason::BadLabel},  // not UTF-8 at all
        {"30\xc0\xb1"
         "13 " +
             numbers,
         Reason::BadLabel},  // an overlong "1"
        {"30\xed\xa0\x80"
         "14 " +
             numbers,
         Reason::BadLabel},  // a surrogate
        {"30\xe2\x82"
         " " +
             numbers,
         Reason::BadLabel},                     // cut in the middle of a character
        {"第3015期 " + numbers, std::nullopt},  // real text in any script is a label
    };
    std::string content;
    // Every line ends with CRLF and none is empty, so all of them are read.
    for (const Case& item : cases) content += item.line + "\r\n";
    auto report = ImportDrawings(*database_, game_, content);
    ASSERT_TRUE(report.has_value()) << report.error().message;
    std::vector<std::pair<int, Reason>> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The expected line number is the 1-based case index.
        if (cases[i].refused) expected.emplace_back(static_cast<int>(i) + 1, *cases[i].refused);
    }
    std::vector<std::pair<int, Reason>> got;
    for (const RejectedLine& line : report->rejected) got.emplace_back(line.lineNumber, line.reason);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(report->added, static_cast<int>(cases.size() - expected.size()));
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"3001", "3007", "3010", "第3015期"}));
    for (const Reason reason : {Reason::TooLong, Reason::WrongBonus, Reason::BadLabel}) {
        // Every reason has a non-empty text to show.
        EXPECT_STRNE(RejectionText(reason), "");
    }
}

TEST_F(DrawingFileTest, AFailedImportStoresNothing) {
    ASSERT_TRUE(
        database_->ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON FL_Issue WHEN NEW.lotissue = '3' BEGIN "
                                 "SELECT RAISE(ABORT, 'disk full'); END;"));
    auto report = ImportDrawings(*database_, game_, "1 01 02 03 04 05 06\n2 01 02 03 04 05 07\n3 01 02 03 04 05 08\n");
    EXPECT_FALSE(report.has_value());
    EXPECT_TRUE(StoredLabels().empty());
}

}  // namespace
}  // namespace tesseron
