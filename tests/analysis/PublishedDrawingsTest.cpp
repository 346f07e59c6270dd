/*
 * Checks the reading of drawing histories published as delimited text. DetectPublishedLayout
 * guesses the separator, header, date column and date order from the whole content.
 * ReadPublishedLines turns each line into a PublishedLine with an outcome. ImportPublishedDrawings
 * writes the accepted drawings into the database of the testing::AnalysisStore fixture, whose
 * Store and StoredLabels set up and inspect stored drawings. Choices made by hand are laid over
 * detection with LayoutWithChoices, then saved and loaded per game as a map kept in a file under a
 * folder.
 */
#include "analysis/core/PublishedDrawings.h"
#include "analysis/core/PublishedLayoutChoices.h"

#include "AnalysisStore.h"

#include <fstream>

namespace tesseron {
namespace {

// 25 May 2024 and 1 June 2024 as stored day numbers.
constexpr const char* kMay25 = "45437";
// Seven days after kMay25, so a weekly drawing adds 7 to the stored day number (45437 + 7 =
// 45444).
constexpr const char* kJune1 = "45444";

// Arguments are the pool size, the count of main numbers and the count of bonus numbers. The id
// 9001 and name are fixed, and the casts narrow plain ints to the int16 fields.
CurrentGame Game(int from, int match, int bonus) {
    return CurrentGame{9001, "test", static_cast<std::int16_t>(from), static_cast<std::int16_t>(match),
                       static_cast<std::int16_t>(bonus)};
}

// One published sample, with the layout that detection must report and the first drawing that
// reading must yield.
struct LayoutCase {
    const char* name;
    const char* content;
    CurrentGame game;
    char separator;
    bool header;
    int dateColumn;
    DateOrder order;
    // The first drawing as stored.
    const char* label;
    // Compared after StoredMainNumbers has turned the parsed numbers into two-digit,
    // space-separated text.
    const char* main;
    std::vector<int> bonus;
};

// In the US case, Game(69, 5, 1) reads six numbers in one field as five main numbers and then 24
// as the bonus. In the short-date case, 5/1/2024 alone cannot tell the order; 5/25 on the next
// line can, because 25 exceeds 12. Its label 45413 is 24 days before kMay25.
TEST(PublishedLayoutTest, DetectsAndReadsTheLayoutsSitesPublish) {
    // clang-format off
    const LayoutCase cases[] = {
        {"iso date, header, one numbers field, bonus column",
         "draw,main,bonus\r\n2024-05-25,03 11 12 14 41 43,13\r\n2024-06-01,01 02 03 04 05 06,07\r\n",
         Game(49, 6, 1), ',', true, 0, DateOrder::YearMonthDay, kMay25, "03 11 12 14 41 43", {13}},
        {"us style: month first, numbers and bonus in one field, multiplier after",
         "Draw Date,Winning Numbers,Multiplier\n05/25/2024,11 21 27 36 62 24,3\n06/01/2024,01 02 03 04 05 06,2\n",
         Game(69, 5, 1), ',', true, 0, DateOrder::MonthDayYear, kMay25, "11 21 27 36 62", {24}},
        {"short month-first date, told by a later line",
         "5/1/2024;1;2;3;4;5;6\n5/25/2024;7;8;9;10;11;12\n",
         Game(49, 6, 0), ';', false, 0, DateOrder::MonthDayYear, "45413", "01 02 03 04 05 06", {}},
        {"day first with dots, semicolons, draw number and weekday before the date",
         "Nr;Tag;Datum;Z1;Z2;Z3;Z4;Z5;Z6;SZ\n1234;Sa;25.05.2024;3;11;12;14;41;43;7\n1235;Sa;01.06.2024;1;2;3;4;5;6;0\n",
         Game(49, 6, 1), ';', true, 2, DateOrder::DayMonthYear, kMay25, "03 11 12 14 41 43", {7}},
        {"day first with slashes, tabs, no header, multiplier 4X ignored",
         "25/05/2024\t22|25|28|33|37\t1|2\t4X\n01/06/2024\t1|2|3|4|5\t3|4\t2X\n",
         Game(50, 5, 2), '\t', false, 0, DateOrder::DayMonthYear, kMay25, "22 25 28 33 37", {1, 2}},
        {"quoted fields with the separator inside, BOM, CR line ends",
         "\xEF\xBB\xBF\"Draw\",\"Date\",\"Numbers\",\"Jackpot\"\r\"901\",\"2024-05-25\",\"05,17,19,25,31,38,46\",\"$1,000,000\"\r",
         Game(50, 7, 0), ',', true, 1, DateOrder::YearMonthDay, kMay25, "05 17 19 25 31 38 46", {}},
        {"a date out of the day-number range stays ISO text; time after the date ignored",
         "1997-11-01 00:00:00,22,25,28,33,37,20\n",
         Game(69, 5, 1), ',', false, 0, DateOrder::YearMonthDay, "1997-11-01", "22 25 28 33 37", {20}},
    };
    // clang-format on
    for (const LayoutCase& test : cases) {
        // Names the case in any failure inside the loop.
        SCOPED_TRACE(test.name);
        // Each sample must pass IsPublishedFile before its layout is compared.
        EXPECT_TRUE(IsPublishedFile(test.content));
        const PublishedLayout layout = DetectPublishedLayout(test.content);
        EXPECT_EQ(layout.separator, test.separator);
        EXPECT_EQ(layout.header, test.header);
        EXPECT_EQ(layout.dateColumn, test.dateColumn);
        EXPECT_EQ(layout.dateOrder, test.order);
        // The game is needed to split each line's numbers into main and bonus by the counts it
        // holds.
        const auto lines = ReadPublishedLines(test.content, layout, test.game);
        // A header comes back as a line of its own, so the first drawing is searched for rather
        // than taken at index 0.
        const auto drawing = std::find_if(lines.begin(), lines.end(), [](const PublishedLine& line) {
            return line.outcome == PublishedLine::Outcome::Drawing;
        });
        ASSERT_NE(drawing, lines.end());
        EXPECT_EQ(drawing->label, test.label);
        EXPECT_EQ(StoredMainNumbers(drawing->main), test.main);
        EXPECT_EQ(drawing->bonus, test.bonus);
        // No line of these samples may be refused; streaming lineNumber makes a failure name the
        // line.
        for (const auto& line : lines) EXPECT_FALSE(IsRefusal(line.outcome)) << line.lineNumber;
    }
}

// Text in the program's own drawing form (a label, then space-separated numbers) and empty text
// must both be rejected.
TEST(PublishedLayoutTest, OwnDrawingTextIsNotAPublishedFile) {
    EXPECT_FALSE(IsPublishedFile("2008001 01 02 03 04 05 06-07\r\n39571 01 02 03 04 05 09\r\n"));
    EXPECT_FALSE(IsPublishedFile(""));
}

TEST(PublishedLayoutTest, DateOrderComesFromTheFileOrIsUnknown) {
    // No part above 12 anywhere: cannot be told.
    EXPECT_EQ(DetectPublishedLayout("05/06/2024,1,2,3,4,5,6\n07/08/2024,1,2,3,4,5,6\n").dateOrder, DateOrder::Unknown);
    // Until the order is given the numbers are read but no label is made.
    const char* ambiguous = "05/06/2024,1,2,3,4,5,6\n07/08/2024,1,2,3,4,5\n";
    // Both lines are read despite the Unknown order. The first keeps its six numbers with an empty
    // label and outcome OrderUnknown. The second has only five numbers under Game(49, 6, 0) and is
    // reported as TooFewNumbers rather than OrderUnknown.
    const auto waiting = ReadPublishedLines(ambiguous, DetectPublishedLayout(ambiguous), Game(49, 6, 0));
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].outcome, PublishedLine::Outcome::OrderUnknown);
    EXPECT_EQ(waiting[0].main, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(waiting[0].label, "");
    EXPECT_EQ(waiting[1].outcome, PublishedLine::Outcome::TooFewNumbers);
    // Contradicting lines: cannot be told either.
    EXPECT_EQ(DetectPublishedLayout("13/06/2024,1,2,3,4,5,6\n07/14/2024,1,2,3,4,5,6\n").dateOrder, DateOrder::Unknown);
    // Evidence on the last line of a long file counts.
    std::string content;
    // The 200 lines here have both date parts at most 12 and so give no evidence. The single line
    // after them with 13 in the second part settles month first, so detection must look past any
    // leading sample.
    for (int line = 0; line < 200; ++line) content += "05/06/2024,1,2,3,4,5,6\n";
    content += "05/13/2024,1,2,3,4,5,6\n";
    EXPECT_EQ(DetectPublishedLayout(content).dateOrder, DateOrder::MonthDayYear);

    // Only the lowercase spelling is accepted; "DMY" gives an empty optional.
    EXPECT_EQ(ParseDateOrder("dmy"), DateOrder::DayMonthYear);
    EXPECT_FALSE(ParseDateOrder("DMY").has_value());
    // Neither field parses as a date, so ProblemOf reports NoDateColumn.
    EXPECT_EQ(ProblemOf(DetectPublishedLayout("a,b\nc,d\n")), LayoutProblem::NoDateColumn);
}

TEST(PublishedLayoutTest, RefusalsAreTheLinesOwn) {
    const char* content =
        "date,numbers,bonus\n"
        "2024-05-25,1 2 3 4 5 6,7\n"   // 2: a drawing
        "2024-05-26,1 2 3 4 5,7\n"     // 3: five main and a bonus: too few
        "2024-05-27,1 2 3 4 5 5,7\n"   // 4: repeated
        "2024-05-28,1 2 3 4 5 50,7\n"  // 5: outside
        "2024-05-29,1 2 3 4 5 6,0\n"   // 6: a bonus 0 (a super number) is kept
        "2024-02-30,1 2 3 4 5 6,7\n"   // 7: no such day
        "\n"
        "not a date,1 2 3 4 5 6,7\n";  // 9: no date
    const auto lines = ReadPublishedLines(content, DetectPublishedLayout(content), Game(49, 6, 1));
    using Outcome = PublishedLine::Outcome;
    const std::vector<std::pair<int, Outcome>> expected{{1, Outcome::Header},        {2, Outcome::Drawing},
                                                        {3, Outcome::TooFewNumbers}, {4, Outcome::RepeatedMain},
                                                        {5, Outcome::MainOutside},   {6, Outcome::Drawing},
                                                        {7, Outcome::NoDate},        {9, Outcome::NoDate}};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        EXPECT_EQ(lines[index].lineNumber, expected[index].first);
        EXPECT_EQ(lines[index].outcome, expected[index].second) << lines[index].lineNumber;
    }
    // A 5001-character line is reported as LineTooLong even though the layout's date column 0 does
    // not hold that line's date, so the length check settles the outcome first.
    EXPECT_EQ(ReadPublishedLines(std::string(5000, '1') + ",2024-05-25", DetectPublishedLayout("2024-05-25,1"),
                                 Game(49, 6, 0))[0]
                  .outcome,
              Outcome::LineTooLong);
}

// Each import test runs against the database_ and game_ that testing::AnalysisStore provides.
class PublishedImportTest : public testing::AnalysisStore {};

TEST_F(PublishedImportTest, CountsAddedSkippedAndRejectedAcrossLabelForms) {
    // The shipped histories store the day number; the same drawing from a site is skipped.
    Store(kMay25, "03 11 12 14 41 43", "13");
    const char* content =
        "Nr;Datum;Zahlen;SZ\r\n"
        "1;25.05.2024;3 11 12 14 41 43;13\r\n"  // stored already
        "2;01.06.2024;1 2 3 4 5 6;7\r\n"        // added
        "3;01.06.2024;1 2 3 4 5 6;7\r\n"        // earlier in the same file
        "4;08.06.2024;1 2 3 4 5;7\r\n"          // too few
        "5;15.05.1999;1 2 3 4 5 6;9\r\n";       // added under its ISO text
    // With one bonus number the SZ field goes to result2 and result3 stays empty, as the query
    // below checks.
    game_.powerball = 1;
    const auto report = ImportPublishedDrawings(*database_, game_, content, DetectPublishedLayout(content));
    ASSERT_TRUE(report.has_value()) << report.error().message;
    EXPECT_EQ(report->added, 2);
    EXPECT_EQ(report->skipped, 2);
    ASSERT_EQ(report->rejected.size(), 1u);
    EXPECT_EQ(report->rejected[0].lineNumber, 5);
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{kMay25, kJune1, "1999-05-15"}));
    // Looks up the drawing added from the file's second data line by its day-number label.
    auto row =
        database_->Query("SELECT result, result2, result3 FROM FL_Issue WHERE lotissue = ?", {std::string(kJune1)});
    ASSERT_TRUE(row && !row->IsEof());
    EXPECT_EQ(row->Text("result"), "01 02 03 04 05 06");
    EXPECT_EQ(row->Text("result2"), "7");
    EXPECT_EQ(row->Text("result3"), "");
}

TEST_F(PublishedImportTest, AnAmbiguousFileIsRefusedAsAWholeUnlessTheOrderIsGiven) {
    const char* content = "05/06/2024,1,2,3,4,5,6\n07/08/2024,1,2,3,4,5,6\n";
    PublishedLayout layout = DetectPublishedLayout(content);
    // With dateOrder Unknown the whole import fails with DateOrderUnknown and stores nothing,
    // whereas ReadPublishedLines still returns lines for the same text.
    const auto refused = ImportPublishedDrawings(*database_, game_, content, layout);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().problem, LayoutProblem::DateOrderUnknown);
    EXPECT_TRUE(StoredLabels().empty());
    // Setting the order on the layout is enough; read day first, 05/06 and 07/08 become 5 June and
    // 7 August.
    layout.dateOrder = DateOrder::DayMonthYear;
    const auto report = ImportPublishedDrawings(*database_, game_, content, layout);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->added, 2);
    // 5 June and 7 August 2024.
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"45448", "45511"}));
}

TEST_F(PublishedImportTest, AFailureStoresNothing) {
    const char* content = "2024-05-25,1,2,3,4,5,6\n2024-06-01,1,2,3,4,5,6\n";
    // A trigger makes the second insert fail: the first must not stay.
    ASSERT_TRUE(
        database_->ExecuteScript("CREATE TRIGGER refuse_second BEFORE INSERT ON FL_Issue WHEN NEW.lotissue = '45444' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The trigger aborts the insert for 45444, the 1 June drawing. The error's problem is None
    // because storage failed, not the layout, and the empty StoredLabels shows the 25 May insert
    // did not remain either.
    const auto report = ImportPublishedDrawings(*database_, game_, content, DetectPublishedLayout(content));
    ASSERT_FALSE(report.has_value());
    EXPECT_EQ(report.error().problem, LayoutProblem::None);
    EXPECT_TRUE(StoredLabels().empty());
}

}  // namespace
}  // namespace tesseron

namespace tesseron {
namespace {

TEST(PublishedLayoutChoicesTest, ChoicesOverrideDetectionAndAreRememberedPerGame) {
    const char* content = "Datum;Zahlen\n05.06.2024;1 2 3 4 5 6\n07.08.2024;1 2 3 4 5 6\n";
    // Empty choices give exactly the detected layout, including its Unknown order for these dates,
    // whose parts never exceed 12.
    EXPECT_EQ(LayoutWithChoices(content, {}), DetectPublishedLayout(content));
    EXPECT_EQ(LayoutWithChoices(content, {}).dateOrder, DateOrder::Unknown);
    LayoutChoices chosen;
    chosen.dateOrder = DateOrder::DayMonthYear;
    EXPECT_EQ(LayoutWithChoices(content, chosen).dateOrder, DateOrder::DayMonthYear);
    // Without a header the first line is read as a (refused) line; the date column stays.
    LayoutChoices noHeader;
    // Forcing the header off keeps column 0 as the date column, so "Datum;Zahlen" is read as a
    // line and refused.
    noHeader.header = false;
    EXPECT_FALSE(LayoutWithChoices(content, noHeader).header);
    EXPECT_EQ(LayoutWithChoices(content, noHeader).dateColumn, 0);
    // A chosen separator that splits nothing leaves no date column.
    LayoutChoices tab;
    // The content holds no tab, so each line is one field and no column can be the date column.
    tab.separator = '\t';
    EXPECT_EQ(LayoutWithChoices(content, tab).separator, '\t');
    EXPECT_EQ(ProblemOf(LayoutWithChoices(content, tab)), LayoutProblem::NoDateColumn);

    testing::TemporaryFolder folder;
    EXPECT_TRUE(LoadLayoutChoices(folder.Path()).empty());
    LayoutChoices all{';', true, 2, DateOrder::MonthDayYear};
    // The entry for game 20 holds default choices and is absent after loading, while games 7, 9
    // and 18 come back equal.
    ASSERT_TRUE(SaveLayoutChoices(folder.Path(), {{7, chosen}, {9, all}, {18, tab}, {20, {}}}));
    const auto loaded = LoadLayoutChoices(folder.Path());
    EXPECT_EQ(loaded, (LayoutChoicesByGame{{7, chosen}, {9, all}, {18, tab}}));
    // Lines that are not of the form are passed over, the good ones kept.
    std::ofstream(folder.Path() / kLayoutChoicesFile, std::ios::app)
        << "x y\n11 pipe - - -\n12 - maybe - -\n13 - - - dmy\n";
    // Only one of the appended lines is kept, raising the count from three to four; "x y" and the
    // lines for games 11 and 12 are passed over.
    EXPECT_EQ(LoadLayoutChoices(folder.Path()).size(), 4u);
}

}  // namespace
}  // namespace tesseron
