#include "CliFixture.h"

namespace tesseron::cli {
namespace {

class VerifyCommandTest : public CliFixture {};

// Over 1..7 the seven lines of the Fano plane hold every pair; each is written here the
// way the ticket files write them, some with a bonus part.
const std::string kFanoTickets =
    "(1) 01 02 03\r\n(2) 01 04 05+09\r\n(3) 01 06 07\r\n(4) 02 04 06\r\n\r\n(5) 02 05 07 +03\r\n"
    "(6) 03 04 07\r\n(7) 03 05 06\r\n";

TEST_F(VerifyCommandTest, AWheelWithoutHolesExitsZero) {
    const auto file = WriteText("fano.txt", kFanoTickets);
    const CliRun run = Run({"verify", "--numbers", "1 2 3 4 5 6 7", "--a", "2", "--b", "2", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "guarantee: 2 drawn among 7 numbers -> 2 on one ticket\n"
              "tickets: 7\n"
              "holds: yes\n"
              "holes: 0 of 21\n");
}

TEST_F(VerifyCommandTest, HolesAreCountedAndTheFirstListedWithExitOne) {
    // Without line (4) the pairs 2-4, 2-6 and 4-6 meet no ticket twice.
    std::string tickets = kFanoTickets;
    tickets.erase(tickets.find("(4) 02 04 06\r\n"), 14);
    const auto file = WriteText("broken.txt", tickets);
    const CliRun run = Run({"verify", "--numbers", "7,6,5,4,3,2,1", "--a", "2", "--b", "2", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "guarantee: 2 drawn among 7 numbers -> 2 on one ticket\n"
              "tickets: 6\n"
              "holds: no\n"
              "holes: 3 of 21\n"
              "hole: 02 04\n"
              "hole: 02 06\n"
              "hole: 04 06\n");
    EXPECT_NE(run.err.find("3 holes"), std::string::npos);
}

TEST_F(VerifyCommandTest, TheBonusPartOfALineIsNotATicketNumber) {
    // Only the bonus holds 9: the pair 1-9 is a hole.
    const auto file = WriteText("bonus.txt", "(1) 01 02+09\r\n(2) 02 09\r\n");
    const CliRun run = Run({"verify", "--numbers", "1 2 9", "--a", "2", "--b", "2", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("hole: 01 09\n"), std::string::npos) << run.out;
}

TEST_F(VerifyCommandTest, BadInputExitsTwo) {
    const auto file = WriteText("fano.txt", kFanoTickets);
    const std::string path = file.string();
    const std::vector<std::vector<std::string>> cases{
        {"verify", "--numbers", "1 2 3", "--a", "2", "--b", "2"},        // no file
        {"verify", "--numbers", "1 2 x", "--a", "2", "--b", "2", path},  // not a number
        {"verify", "--numbers", "1 2 2", "--a", "2", "--b", "2", path},  // repeated number
        {"verify", "--numbers", "0 1 2", "--a", "2", "--b", "2", path},  // not a lottery number
        {"verify", "--numbers", "1 2 3", "--a", "2", "--b", "3", path},  // b above a
        {"verify", "--numbers", "1 2 3", "--a", "4", "--b", "2", path},  // a above the count
        {"verify", "--numbers", "1 2 3", "--a", "two", "--b", "2", path},
        {"verify", "--numbers", "1 2 3", "--a", "2", "--b", "2", path, "extra"},
        {"verify", "--numbers", "1 2 3", "--a", "2", "--b", "2", (folder_ / "none.txt").string()},
    };
    for (const auto& arguments : cases) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back() << ": " << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
}

}  // namespace
}  // namespace tesseron::cli
