/*
 * Writes small scrambled table files by hand into a temporary folder and reads them back through
 * the wheel-table reader. Positions in each table line are mapped onto the typed numbers, sorted
 * and written out as numbered ticket lines. Damaged lines and unreadable files must give errors
 * that name the file and line. Written tables must be scrambled CRLF lines that read back. A
 * failed write must leave the old file in place. List entries take their ticket count from the
 * file.
 */
#include "combos/core/WheelListEntries.h"
#include "combos/core/WheelTable.h"

#include "common/ShiftUnscramble.h"

#include "../support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tesseron {
namespace {

class WheelTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Adding the random seed and test name gives each test and each run its own folder, and
        // TearDown removes it again.
        folder_ = std::filesystem::temp_directory_path() /
                  ("wheel-table-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A file of the given unscrambled lines, scrambled here by hand with the table's shift.
    std::filesystem::path Fixture(const std::vector<std::string>& lines, const std::string& ending = "\r\n") {
        // Every fixture uses the same name, which the error-message checks below look for.
        const std::filesystem::path file = folder_ / "s-8-5-4.dat";
        std::ofstream stream(file, std::ios::binary);
        for (const std::string& line : lines) stream << ShiftScramble(line, kWheelTableShift) << ending;
        return file;
    }

    std::filesystem::path folder_;
};

// Position p stands for kEightNumbers[p - 1]: position 1 is 3 and position 8 is 45.
const std::vector<std::int16_t> kEightNumbers{3, 7, 11, 15, 22, 30, 41, 45};

TEST_F(WheelTableTest, WheelsPositionsIntoSortedNumberedTicketLines) {
    // Out of order positions, blanks around values, a marker other than ours, and more
    // values than the ticket holds: all read the way the wheel reads them.
    const auto file = Fixture({"@1,2,3,4,5,6", "#6,5,4,3,2,1", "@ 8 , 7,1 ,2,3,4", "@2,4,6,8,1,3,5,7,9,12"});
    // 6 is the ticket size, so a table line must supply six positions.
    auto lines = WheelFromTable(file, 6, kEightNumbers);
    ASSERT_TRUE(lines) << lines.error().message;
    EXPECT_EQ(*lines, (std::vector<std::string>{
                          "(1) 03 07 11 15 22 30",
                          "(2) 03 07 11 15 22 30",
                          "(3) 03 07 11 15 41 45",
                          "(4) 03 07 11 15 30 45",
                      }));
}

TEST_F(WheelTableTest, TypedNumbersAreCarriedAsTypedEvenWhenRepeatedOrLarge) {
    const auto file = Fixture({"@1,2,3,4,5,6"});
    const std::vector<std::int16_t> typed{5, 5, 1, 99, 2, 8, 9, 10};
    // Positions 1 to 6 take 5, 5, 1, 99, 2, 8, which sort to 01 02 05 05 08 99; the repeat and the
    // 99 are not refused here.
    auto lines = WheelFromTable(file, 6, typed);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, std::vector<std::string>{"(1) 01 02 05 05 08 99"});
}

TEST_F(WheelTableTest, LineEndingsAndABlankLastLineDoNotMatter) {
    // Unix endings and a trailing empty line still give just the two tickets, both when reading
    // and when counting.
    const auto unix = Fixture({"@1,2,3,4,5,6", "@3,4,5,6,7,8", ""}, "\n");
    auto tickets = ReadWheelTable(unix, 6, 8);
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->size(), 2u);
    auto count = CountWheelTableTickets(unix);
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, 2);
}

TEST_F(WheelTableTest, DamagedLinesGiveAnErrorNamingFileAndLineAndNoTickets) {
    struct Case {
        std::string badLine;
        WheelTableProblem problem;
    };
    const Case cases[] = {
        {"@1,2,3,4,5,9", WheelTableProblem::kPositionOutOfRange},  // beyond n = 8
        {"@0,2,3,4,5,6", WheelTableProblem::kPositionOutOfRange},
        {"@1,2,x,4,5,6", WheelTableProblem::kPositionOutOfRange},  // no digits reads as 0
        {"@1,2,3,4,5", WheelTableProblem::kShortLine},
        {"@", WheelTableProblem::kShortLine},
        {"@1,2,3,3,5,6", WheelTableProblem::kRepeatedPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        // One bad line between two good ones fails the whole read. The error has the 1-based line
        // number 2, and no tickets are returned.
        const auto file = Fixture({"@1,2,3,4,5,6", c.badLine, "@3,4,5,6,7,8"});
        auto lines = WheelFromTable(file, 6, kEightNumbers);
        ASSERT_FALSE(lines);
        EXPECT_EQ(lines.error().problem, c.problem);
        EXPECT_EQ(lines.error().lineNumber, 2);
        EXPECT_NE(lines.error().message.find("s-8-5-4.dat"), std::string::npos) << lines.error().message;
        EXPECT_NE(lines.error().message.find("line 2"), std::string::npos) << lines.error().message;
    }
}

TEST_F(WheelTableTest, MissingOrUnreadableFileIsAnErrorNamingIt) {
    // A missing file and a folder both count as kCannotRead, and counting tickets fails on them
    // too.
    for (const std::filesystem::path& file : {folder_ / "s-99-6-5.dat", folder_}) {
        auto lines = WheelFromTable(file, 6, kEightNumbers);
        ASSERT_FALSE(lines);
        EXPECT_EQ(lines.error().problem, WheelTableProblem::kCannotRead);
        EXPECT_NE(lines.error().message.find(file.generic_string()), std::string::npos);
        EXPECT_FALSE(CountWheelTableTickets(file));
    }
}

TEST_F(WheelTableTest, WrittenFilesAreScrambledCrLfLinesThatReadBack) {
    const std::vector<std::vector<int>> tickets{{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}, {1, 2, 5, 6, 7, 8}};
    const auto file = folder_ / "s-8-5-4.dat";
    ASSERT_TRUE(WriteWheelTable(file, tickets));
    std::ifstream stream(file, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    const std::string expectedFirst = ShiftScramble("@1,2,3,4,5,6", kWheelTableShift) + "\r\n";
    EXPECT_EQ(bytes.str().substr(0, expectedFirst.size()), expectedFirst);
    // Since '@' begins every unscrambled line, finding none means no line was stored as plain
    // text.
    EXPECT_EQ(bytes.str().find('@'), std::string::npos) << "lines must be stored scrambled";
    auto read = ReadWheelTable(file, 6, 8);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, tickets);
    // The write leaves no temporary file beside the target.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(WheelTableTest, AFailedWriteKeepsTheOldFile) {
    const auto file = folder_ / "s-8-5-4.dat";
    ASSERT_TRUE(WriteWheelTable(file, std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
    // A full disk, played by a file-size limit in a child, makes the write fail.
    EXPECT_EQ(testing::RunInChild(
                  [&] {
                      // Run in a child with a file-size limit of 0, this write fails and the child
                      // returns 1; the file then still holds the first ticket.
                      return WriteWheelTable(file, std::vector<std::vector<int>>{{2, 3, 4, 5, 6, 7}}) ? 0 : 1;
                  },
                  {.fileSizeBytes = 0}),
              1);
    auto read = ReadWheelTable(file, 6, 8);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
}

TEST_F(WheelTableTest, ListEntriesTellTheTicketCountOfEachShippedFile) {
    const auto combo5 = FindWheelList("Combo5");
    ASSERT_TRUE(combo5);
    // Two tickets are written for n = 12, so the entry shows 2 even though the list advertises 6.
    ASSERT_TRUE(WriteWheelTable(folder_ / "12-7-5.dat",
                                std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6, 7}, {6, 7, 8, 9, 10, 11, 12}}));
    const auto entries = WheelListEntries(*combo5, folder_);
    // The Combo5 list gives 11 entries, starting at n = 12; n = 13 has no file in this folder.
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries[0].wheelSize, 12);
    EXPECT_EQ(entries[0].ticketCount, 2);
    EXPECT_EQ(entries[0].text, "12-7-5 = 2");  // the file's count, not the advertised 6
    EXPECT_EQ(entries[1].wheelSize, 13);
    EXPECT_FALSE(entries[1].ticketCount);  // no such file here
    EXPECT_EQ(entries[1].text, "13-7-5 = 0");
}

}  // namespace
}  // namespace tesseron
