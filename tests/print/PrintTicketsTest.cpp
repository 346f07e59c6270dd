/*
 * Checks how ticket text is turned into numbered print lines for one game. PrintTicketsFromLines
 * takes lines held in memory, and ReadPrintTickets reads them from a file. Blank lines are
 * skipped, kept lines are numbered "(1)", "(2)" and so on, and the result is either the tickets or
 * an error naming the first bad line. A ticket needs exactly the game's count of numbers, each in
 * 1..from and none repeated.
 */
#include "print/core/PrintTickets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tesseron {
namespace {

// A six-from-49 game used by every test here.
LotteryGame SixOfFortyNine() {
    LotteryGame game;
    game.cpid = 1;
    game.cpname = "Lotto 6/49";
    game.from = 49;
    game.match = 6;
    return game;
}

TEST(PrintTickets, readsLinesAsThePrizeCheckDoes) {
    // Kept lines are numbered by their place among kept lines, single digits are padded to two,
    // outer spaces are dropped, and "+07" after the last number is left off.
    const std::vector<std::string> lines{"(1) 01 02 03 04 05 06", "", "  7 8 9 10 11 49  ", "(3) 03 15 22 31 40 45+07"};
    const auto tickets = PrintTicketsFromLines(lines, SixOfFortyNine());
    ASSERT_TRUE(tickets.has_value()) << tickets.error();
    ASSERT_EQ(tickets->Count(), 3);
    EXPECT_EQ(tickets->Line(0), "(1) 01 02 03 04 05 06");
    EXPECT_EQ(tickets->Line(1), "(2) 07 08 09 10 11 49");
    EXPECT_EQ(tickets->Line(2), "(3) 03 15 22 31 40 45");
}

TEST(PrintTickets, refusesWhatIsNoTicketOfTheGameNamingTheLine) {
    struct Case {
        std::string line;
        std::string fault;
    };
    const Case cases[] = {
        {"(1) 01 02 03 04 05", "has 5 numbers, the game needs 6"},
        {"01 02 03 04 05 06 07", "has 7 numbers, the game needs 6"},
        {"01 02 03 04 05 50", "the number 50 is outside 1..49"},
        {"00 02 03 04 05 06", "the number 0 is outside 1..49"},
        {"01 02 03 04 05 05", "the number 5 is there twice"},
        {"(9)", "has 0 numbers, the game needs 6"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines{"01 02 03 04 05 06", c.line};
        const auto tickets = PrintTicketsFromLines(lines, SixOfFortyNine());
        ASSERT_FALSE(tickets.has_value()) << c.line;
        // The error is "line N: " plus the fault. N counts input lines, so here it is always 2.
        EXPECT_EQ(tickets.error(), "line 2: " + c.fault);
    }
}

TEST(PrintTickets, fileReadingNamesTheFirstBadLine) {
    const auto file = std::filesystem::temp_directory_path() / "print-tickets-test.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "01 02 03 04 05 06\r\n\r\n01 02 03 04 05 60\r\n01 02\r\n";
    }
    const auto tickets = ReadPrintTickets(file, SixOfFortyNine());
    ASSERT_FALSE(tickets.has_value());
    EXPECT_NE(tickets.error().message.find("line 3:"), std::string::npos) << tickets.error().message;
    EXPECT_NE(tickets.error().message.find("60 is outside"), std::string::npos);
    {
        std::ofstream out(file, std::ios::binary);
        // The last line has no newline yet is read, and its numbers keep their given descending
        // order.
        out << "01 02 03 04 05 06\n49 48 47 46 45 44";
    }
    const auto good = ReadPrintTickets(file, SixOfFortyNine());
    ASSERT_TRUE(good.has_value()) << good.error().message;
    EXPECT_EQ(good->Count(), 2);
    EXPECT_EQ(good->Line(1), "(2) 49 48 47 46 45 44");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tesseron
