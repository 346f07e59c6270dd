// The drawing commands: export, import, table, add and delete over a fresh program folder.

#include "CliFixture.h"

namespace tesseron::cli {
namespace {

class DrawingCommandsTest : public CliFixture {};

// Game 7 (Taiwan Lotto 6/49) ships without drawings.
TEST_F(DrawingCommandsTest, AddExportImportAndDeleteRoundTrip) {
    // The first add gives an ISO date label and a bonus; the next two use plain number labels and
    // no bonus, so the exports below can show how the two kinds of label sort and how a missing
    // bonus is written.
    EXPECT_EQ(Run({"add", "--game", "7", "--label", "2008-05-03", "--numbers", "01 02 03 04 05 06", "--bonus", "07"})
                  .status,
              kExitSuccess);
    EXPECT_EQ(Run({"add", "--game", "7", "--label", "9", "--numbers", "11 12 13 14 15 16"}).status, kExitSuccess);
    // A successful add reports on standard output with this single confirmation line.
    EXPECT_EQ(Run({"add", "--game", "7", "--label", "10", "--numbers", "21 22 23 24 25 26"}).out,
              "The drawing has been added.\n");

    // --last 2 keeps the two newest drawings in sort order, so the dated drawing, which sorts
    // first, drops out.
    const CliRun exported = Run({"export", "--game", "7", "--last", "2"});
    EXPECT_EQ(exported.status, kExitSuccess);
    // Dates before numbers, numbers by value: 9 before 10.
    EXPECT_EQ(exported.out, "9 11 12 13 14 15 16\r\n10 21 22 23 24 25 26\r\n");
    // 36 is more than the three stored drawings, so the file receives all of them.
    EXPECT_EQ(Run({"export", "--game", "7", "--last", "36", "--out", (folder_ / "all.txt").string()}).status,
              kExitSuccess);
    // The file is opened in binary mode so the CRLF endings the export writes reach the comparison
    // unchanged.
    std::ifstream file(folder_ / "all.txt", std::ios::binary);
    // The ISO label comes back as its day number, 39571. The main numbers come back as typed, with
    // "01" kept as "01", while the bonus "07" is written as the plain number 7.
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A bonus box left empty stores 0, which is no bonus: the line has no "-" part.
    EXPECT_EQ(written, "39571 01 02 03 04 05 06-7\r\n9 11 12 13 14 15 16\r\n10 21 22 23 24 25 26\r\n");

    const auto lfFile =
        WriteText("lf.txt", "2008-05-03 01 02 03 04 05 06-07\n11 31 32 33 34 35 36\n12 01 02 03\nbad\n");
    const CliRun imported = Run({"import", "--game", "7", lfFile.string()});
    EXPECT_EQ(imported.status, kExitSuccess);
    EXPECT_EQ(imported.out, "added 1, skipped 1, rejected 2\n");
    EXPECT_NE(imported.err.find("line 3:"), std::string::npos);
    EXPECT_NE(imported.err.find("line 4:"), std::string::npos);

    // Deleting the dated drawing works once; the second attempt finds nothing and counts as bad
    // input.
    EXPECT_EQ(Run({"delete", "--game", "7", "--label", "2008-05-03"}).status, kExitSuccess);
    const CliRun missing = Run({"delete", "--game", "7", "--label", "2008-05-03"});
    EXPECT_EQ(missing.status, kExitBadInput);
    EXPECT_NE(missing.err.find("no drawing"), std::string::npos);
    // What remains is the two number labels plus the imported 11, in label order, written with
    // CRLF even though the import file used LF.
    EXPECT_EQ(Run({"export", "--game", "7", "--last", "36"}).out,
              "9 11 12 13 14 15 16\r\n10 21 22 23 24 25 26\r\n11 31 32 33 34 35 36\r\n");
}

TEST_F(DrawingCommandsTest, TablesPrintHeadingsRowsAndFooter) {
    // ASSERT is used because every table check below needs this one drawing to be stored.
    ASSERT_EQ(Run({"add", "--game", "7", "--label", "2008-05-03", "--numbers", "1 2 3 4 5 6", "--bonus", "7"}).status,
              kExitSuccess);
    // --last 0 still lists the single stored drawing, and the headings line is printed again after
    // the rows as a footer.
    const CliRun first = Run({"table", "--game", "7", "--kind", "fenxi", "--last", "0"});
    EXPECT_EQ(first.status, kExitSuccess);
    const std::string headings =
        "Drawing\tNumbers\tBonus\tSum\tOdd:Even\tMod 3=0\tMod 3=1\tMod 3=2\tMod 5=0\tConsecutive\tAC "
        "Value\tRepeats\tPrimes\n";
    // Worked for 01 to 06: the sum is 21, three numbers are odd and three even, and each remainder
    // class of 3 holds two numbers (3 and 6, 1 and 4, 2 and 5). There is one multiple of 5 and
    // there are five adjacent pairs.
    EXPECT_EQ(first.out, headings + "2008-05-03\t01 02 03 04 05 06\t7\t21\t3:3\t2\t2\t2\t1\t5\t0\t0\t4\n" + headings);
    const CliRun second = Run({"table", "--game", "7", "--kind", "fenxi2", "--last", "5"});
    // The spread table splits 1 to 49 into three zones; all six numbers fall in 01-16, which gives
    // the zone counts 6, 0 and 0 in the row.
    EXPECT_NE(second.out.find("01-16\t17-32\t33-49"), std::string::npos);
    EXPECT_NE(second.out.find(
                  "2008-05-03\t01 02 03 04 05 06\t7\t1\t6\t6:0\t6\t0\t0\t6:0:0:0:0:0:0:0\t1:1:1:1:1:1:0:0\t5\n"),
              std::string::npos);
    const CliRun distribution = Run({"table", "--game", "7", "--kind", "fenbu", "--last", "5"});
    // The distribution table has one column per number. A drawing fills the columns of its own
    // numbers and leaves the others empty, which is why tabs trail after 06.
    EXPECT_EQ(distribution.out.substr(0, 16), "Drawn No.\t01\t02\t");
    EXPECT_NE(distribution.out.find("2008-05-03\t01\t02\t03\t04\t05\t06\t\t\t"), std::string::npos);
    // The plain names print the same tables as the toolbar keys.
    for (const auto& [plain, key] : {std::pair{"metrics", "fenxi"}, {"spread", "fenxi2"}, {"distribution", "fenbu"}}) {
        // Each plain name must succeed on its own, not merely print the same text as its key.
        const CliRun byPlain = Run({"table", "--game", "7", "--kind", plain, "--last", "5"});
        EXPECT_EQ(byPlain.status, kExitSuccess) << plain;
        EXPECT_EQ(byPlain.out, Run({"table", "--game", "7", "--kind", key, "--last", "5"}).out) << plain;
    }
}

TEST_F(DrawingCommandsTest, TheShippedHistoryExportsItsNewestDrawings) {
    // Game 18 comes with a stored history, so a fresh folder already has drawings to export;
    // asking for the three newest gives three lines.
    const CliRun exported = Run({"export", "--game", "18", "--last", "3"});
    EXPECT_EQ(exported.status, kExitSuccess);
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 3);
    const CliRun table = Run({"table", "--game", "18", "--kind", "fenxi", "--last", "99999"});
    // 99999 exceeds the history, so every shipped drawing is listed: 4210 rows plus the heading
    // and footer lines.
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 4210 + 2);
}

TEST_F(DrawingCommandsTest, BadInputIsRefusedWithStatusTwo) {
    // Each case fails for one reason: no --last, a negative --last, an unknown game, an output
    // folder that does not exist, no input file, a missing file, an unknown table kind, too few
    // numbers, an empty label, a bonus of 50, more than one bonus, or a label that is not stored.
    const std::vector<std::vector<std::string>> cases{
        {"export", "--game", "7"},
        {"export", "--game", "7", "--last", "-1"},
        {"export", "--game", "999", "--last", "5"},
        {"export", "--game", "7", "--last", "5", "--out", (folder_ / "missing" / "x.txt").string()},
        {"import", "--game", "7"},
        {"import", "--game", "7", (folder_ / "no-such-file.txt").string()},
        {"table", "--game", "7", "--kind", "other", "--last", "5"},
        {"add", "--game", "7", "--label", "1", "--numbers", "01 02 03"},
        {"add", "--game", "7", "--label", "", "--numbers", "01 02 03 04 05 06"},
        {"add", "--game", "7", "--label", "1", "--numbers", "01 02 03 04 05 06", "--bonus", "50"},
        {"add", "--game", "7", "--label", "1", "--numbers", "01 02 03 04 05 06", "--bonus", "1 2 3"},
        {"delete", "--game", "7", "--label", "nothing"},
    };
    for (const auto& arguments : cases) {
        const CliRun run = Run(arguments);
        // The first and last arguments identify which case failed.
        EXPECT_EQ(run.status, kExitBadInput) << arguments[0] << " " << arguments.back();
        EXPECT_FALSE(run.err.empty()) << arguments[0] << " " << arguments.back();
    }
    // A second drawing labelled 1 is refused even though its numbers differ from the first.
    ASSERT_EQ(Run({"add", "--game", "7", "--label", "1", "--numbers", "01 02 03 04 05 06"}).status, kExitSuccess);
    const CliRun twice = Run({"add", "--game", "7", "--label", "1", "--numbers", "01 02 03 04 05 07"});
    EXPECT_EQ(twice.status, kExitBadInput);
    EXPECT_NE(twice.err.find("already stored"), std::string::npos);
}

// A label is a date in ISO or an import form; text or an ambiguous date needs a word from the user.
TEST_F(DrawingCommandsTest, AddReadsDatesInEveryImportFormAndKeepsTextOnlyWhenTold) {
    const struct {
        std::vector<std::string> extra;  // after --label
        int status;
        const char* errorPart;  // in the message of a refusal
    } cases[] = {
        {{"31/05/2024"}, kExitSuccess, ""},
        {{"2024.06.01"}, kExitSuccess, ""},
        {{"06/02/2024", "--date-order", "mdy"}, kExitSuccess, ""},
        {{"03/06/2024"}, kExitBadInput, "--date-order"},
        {{"DrawA"}, kExitBadInput, "--text-label"},
        {{"31/12/1999"}, kExitBadInput, "outside 2000 to 2099"},
        {{"DrawA", "--text-label"}, kExitSuccess, ""},
    };
    // Each case gets its position, 1 to 7, as its first number, so the export below shows which
    // cases were stored.
    int number = 1;
    for (const auto& item : cases) {
        // The numbers slot is filled in on the next line, and the label with its options is
        // appended after --label.
        std::vector<std::string> arguments{"add", "--game", "7", "--numbers", "", "--label"};
        arguments[4] = std::to_string(number) + " 12 13 14 15 16";
        ++number;
        arguments.insert(arguments.end(), item.extra.begin(), item.extra.end());
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.status, item.status) << item.extra[0];
        EXPECT_NE(run.err.find(item.errorPart), std::string::npos) << run.err;
    }
    // Stored as dates (day numbers), shown in date order, the text label last.
    const CliRun exported = Run({"export", "--game", "7", "--last", "36"});
    // Only cases 1, 2, 3 and 7 were accepted. 31/05/2024 can only be day-month because 31 is not a
    // month, and 06/02/2024 with mdy is 2 June, so 45443, 45444 and 45445 are three consecutive
    // days. 03/06/2024 fits both orders and was refused.
    EXPECT_EQ(exported.out,
              "45443 1 12 13 14 15 16\r\n45444 2 12 13 14 15 16\r\n45445 3 12 13 14 15 16\r\n"
              "DrawA 7 12 13 14 15 16\r\n");
    // Deleted under another form of the same date.
    EXPECT_EQ(Run({"delete", "--game", "7", "--label", "2024-05-31"}).status, kExitSuccess);
}

}  // namespace
}  // namespace tesseron::cli
