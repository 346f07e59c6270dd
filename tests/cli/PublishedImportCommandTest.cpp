// import with files as lotteries and data sites publish them; the program's own drawing text
// keeps its reader (DrawingCommandsTest).

#include "CliFixture.h"

namespace tesseron::cli {
namespace {

class PublishedImportCommandTest : public CliFixture {};

// Game 9 (USA Powerball, 5 of 59 and one bonus) ships a history ending 3 October 2015.
TEST_F(PublishedImportCommandTest, ImportsADataSiteFileNextToTheShippedHistory) {
    const auto file = WriteText("powerball.csv",
                                "\xEF\xBB\xBF"
                                "Draw Date,Winning Numbers,Multiplier\r\n"
                                "09/30/2015,21 39 40 55 59 17,2\r\n"  // the shipped history has it
                                "10/07/2015,18 30 40 48 52 09,3\r\n"
                                "10/10/2015,12 27 29 43 58 13,2\r\n"
                                "10/10/2015,12 27 29 43 58 13,2\r\n"  // twice in the file
                                "10/14/2015,07 17 21 40 64 03,5\r\n"  // 64 is outside 1..59
                                "\r\n");
    const CliRun imported = Run({"import", "--game", "9", file.string()});
    EXPECT_EQ(imported.status, kExitSuccess) << imported.err;
    EXPECT_EQ(imported.out, "added 2, skipped 2, rejected 1\n");
    EXPECT_EQ(imported.err, "line 6: a main number is outside the game's pool\n");
    // 42284 is 7 October 2015, after the shipped 3 October (42280): stored as the shipped histories store their dates.
    EXPECT_EQ(Run({"export", "--game", "9", "--last", "3"}).out,
              "42280 06 26 33 44 46-4\r\n42284 18 30 40 48 52-9\r\n42287 12 27 29 43 58-13\r\n");
    // A second run adds nothing.
    EXPECT_EQ(Run({"import", "--game", "9", file.string()}).out, "added 0, skipped 4, rejected 1\n");
}

TEST_F(PublishedImportCommandTest, AnAmbiguousFileNeedsTheDateOrder) {
    const auto file = WriteText("ambiguous.csv", "01/02/2030;1;2;3;4;5;6;7\n03/04/2030;11;12;13;14;15;16;17\n");
    const CliRun refused = Run({"import", "--game", "7", file.string()});
    EXPECT_EQ(refused.status, kExitBadInput);
    EXPECT_NE(refused.err.find("--date-order"), std::string::npos) << refused.err;
    EXPECT_EQ(Run({"export", "--game", "7", "--last", "5"}).out, "");

    EXPECT_EQ(Run({"import", "--game", "7", "--date-order", "dmy", file.string()}).out,
              "added 2, skipped 0, rejected 0\n");
    // 1 February and 3 April 2030.
    EXPECT_EQ(Run({"export", "--game", "7", "--last", "5"}).out,
              "47515 01 02 03 04 05 06-7\r\n47576 11 12 13 14 15 16-17\r\n");

    const CliRun badOrder = Run({"import", "--game", "7", "--date-order", "yyyy", file.string()});
    EXPECT_EQ(badOrder.status, kExitBadInput);
    EXPECT_NE(badOrder.err.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace tesseron::cli
