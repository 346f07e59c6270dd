/*
 * Drives the wheel command end to end. A matrix file under inc/ lists, for each ticket, positions
 * into the typed numbers, and the command turns each row into a numbered, ascending line ending in
 * CR LF on stdout, with a summary on stderr. A list is found by its control name or by its
 * guarantee name, and the item together with the count of numbers picks the file: item 1 with
 * eight numbers reads s-8-5-4.dat, and item 2 with nine reads s-9-5-4.dat. Bad requests and
 * damaged files end with status 2 and an empty stdout. The last two tests need the shipped
 * matrices in the folder named by TESSERON_RESOURCES; a folder with no matrices of its own falls
 * back to them, while its own files take precedence.
 */
#include "CliFixture.h"

#include "combos/core/WheelCatalogue.h"
#include "combos/core/WheelTable.h"

#include <cstdlib>
#include <regex>

namespace tesseron::cli {
namespace {

class WheelCommandTest : public CliFixture {};

TEST_F(WheelCommandTest, PrintsTheListLinesOfTheChosenItem) {
    // Combo2 item 1 wheels 8 numbers from s-8-5-4.dat.
    ASSERT_TRUE(
        WriteWheelTable(folder_ / "inc" / "s-8-5-4.dat",
                        std::vector<std::vector<int>>{{6, 5, 4, 3, 2, 1}, {1, 2, 3, 6, 7, 8}, {3, 4, 5, 6, 7, 8}}));
    // Positions index the numbers as typed. For example, row {6,5,4,3,2,1} picks 6, 5, 40, 30, 20
    // and 10, which are printed sorted as 05 06 10 20 30 40, with numbers below 10 zero-padded to
    // two digits.
    const CliRun run = Run(
        {"--folder", folder_.string(), "wheel", "--list", "Combo2", "--item", "1", "--numbers", "10 20 30 40 5 6 7 8"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "(1) 05 06 10 20 30 40\r\n"
              "(2) 06 07 08 10 20 30\r\n"
              "(3) 05 06 07 08 30 40\r\n");
    // The summary on stderr gives the table's shape with its count of three rows.
    EXPECT_NE(run.err.find("8-5-4 = 3"), std::string::npos) << run.err;
}

TEST_F(WheelCommandTest, ListsAreNamedByControlNameOrByTheirGuarantee) {
    ASSERT_TRUE(WriteWheelTable(folder_ / "inc" / "s-8-5-4.dat", std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
    // The item and the numbers are the same on every call, so only the list name differs between
    // the two runs.
    const auto wheel = [&](const char* list) {
        return Run(
            {"--folder", folder_.string(), "wheel", "--list", list, "--item", "1", "--numbers", "1 2 3 4 5 6 7 8"});
    };
    const CliRun byControl = wheel("Combo2");
    ASSERT_EQ(byControl.status, 0) << byControl.err;
    const CliRun byName = wheel("6-5-4");
    EXPECT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.out, byControl.out);
    // Each list's plain guarantee name must lead back to that same list.
    for (const WheelList& list : WheelLists()) {
        EXPECT_EQ(FindWheelListByAnyName(PlainWheelListName(list))->controlName, list.controlName);
    }
    EXPECT_EQ(FindWheelListByAnyName("7-6")->controlName, "Combo4");
    EXPECT_EQ(FindWheelListByAnyName("4-3")->controlName, "Combo8");
    // A guarantee name shared by two lists resolves to no list at all.
    EXPECT_FALSE(FindWheelListByAnyName("5-4").has_value());  // Combo2 and Combo7
}

TEST_F(WheelCommandTest, BadRequestsAndDamagedFilesExitWithTwoAndPrintNothing) {
    // The single row names position 9, beyond the eight numbers typed, which is what the
    // damaged-row case below relies on.
    ASSERT_TRUE(WriteWheelTable(folder_ / "inc" / "s-8-5-4.dat", std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 9}}));
    const std::string eight = "1 2 3 4 5 6 7 8";
    struct Case {
        std::vector<std::string> arguments;
        std::string errorPart;
    };
    // Each run's stderr must contain errorPart. For Combo2, items run from 1 to 25, and nine
    // numbers with item 2 ask for a table that was never written.
    const Case cases[] = {
        {{"wheel", "--list", "Combo10", "--item", "1", "--numbers", eight}, "unknown matrix list"},
        // 6-5 is the guarantee of a 6-number and of a 7-number list: it names neither.
        {{"wheel", "--list", "6-5", "--item", "1", "--numbers", eight}, "unknown matrix list"},
        {{"wheel", "--list", "Combo2", "--item", "26", "--numbers", eight}, "--item takes a whole number from 1 to 25"},
        {{"wheel", "--list", "Combo2", "--item", "0", "--numbers", eight}, "--item takes a whole number from 1 to 25"},
        {{"wheel", "--list", "Combo2", "--item", "1", "--numbers", "1 2 3 4 5 6 7"}, "exactly 8 numbers"},
        {{"wheel", "--list", "Combo2", "--item", "1", "--numbers", "1 2 3 4 5 6 7 0"}, "1 or more"},
        {{"wheel", "--list", "Combo2", "--item", "1"}, "usage"},
        {{"wheel", "--list", "Combo2", "--item", "1", "--numbers", eight}, "position 9"},          // line beyond n
        {{"wheel", "--list", "Combo2", "--item", "2", "--numbers", eight + " 9"}, "s-9-5-4.dat"},  // missing file
    };
    for (const Case& c : cases) {
        // The folder goes in front so that every case reads the matrix written above.
        std::vector<std::string> arguments{"--folder", folder_.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << c.errorPart;
        EXPECT_EQ(run.out, "") << c.errorPart;
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
}

TEST_F(WheelCommandTest, ShippedMatrixWheelsAndVerifiesAsItsListPromises) {
    const char* resources = std::getenv("TESSERON_RESOURCES");
    // The shipped matrices live in the folder named by this variable, and the test cannot run
    // without it.
    ASSERT_NE(resources, nullptr);
    // Combo2 item 1 with 01..08: as many numbered, ascending lines as the file holds tickets.
    const CliRun run = Run(
        {"--folder", resources, "wheel", "--list", "Combo2", "--item", "1", "--numbers", "01 02 03 04 05 06 07 08"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto count = CountWheelTableTickets(std::filesystem::path(resources) / "inc" / "s-8-5-4.dat");
    ASSERT_TRUE(count);
    std::istringstream lines(run.out);
    int number = 0;
    // getline strips only the LF, so each line must still end in CR. The label must count up from
    // 1, and all six numbers must lie in 01..08.
    for (std::string line; std::getline(lines, line);) {
        ++number;
        EXPECT_TRUE(std::regex_match(line, std::regex("\\(" + std::to_string(number) + "\\)( 0[1-8]){6}\r"))) << line;
    }
    EXPECT_EQ(number, *count);

    // A 7-number list wheeled over chosen numbers keeps its promise over exactly those numbers.
    const std::string numbers = "3 9 14 18 22 27 31 35 40 44 49";
    const CliRun wheel = Run({"--folder", resources, "wheel", "--list", "Combo7", "--item", "2", "--numbers", numbers});
    ASSERT_EQ(wheel.status, 0) << wheel.err;
    // The wheel's stdout is saved as a ticket file so that verify can read it back. Any 5 drawn
    // among the 11 numbers must leave 4 on one ticket.
    const auto saved = WriteText("wheel.txt", wheel.out);
    const CliRun verify = Run({"verify", "--numbers", numbers, "--a", "5", "--b", "4", saved.string()});
    EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
    EXPECT_NE(verify.out.find("holds: yes"), std::string::npos);
}

TEST_F(WheelCommandTest, FolderWithoutMatricesFallsBackToTheToolsOwnFolder) {
    const char* resources = std::getenv("TESSERON_RESOURCES");
    ASSERT_NE(resources, nullptr);
    const std::vector<std::string> wheel{"wheel", "--list", "Combo2", "--item", "1", "--numbers", "1 2 3 4 5 6 7 8"};
    // What the shipped matrix gives when the tool runs on its own folder.
    std::ostringstream shippedOut, shippedErr;
    // RunCli's second argument is the tool's own folder. Without --folder, the run reads its
    // matrices from there, giving the reference output.
    ASSERT_EQ(RunCli(wheel, resources, shippedOut, shippedErr), 0) << shippedErr.str();
    ASSERT_FALSE(shippedOut.str().empty());

    // The tool beside the shipped matrices, pointed at a program folder that has no "inc" files.
    const auto runOnFolder = [&] {
        std::vector<std::string> arguments{"--folder", folder_.string()};
        arguments.insert(arguments.end(), wheel.begin(), wheel.end());
        std::ostringstream out, err;
        // The resources go in as the tool's own folder, so a folder_ lacking inc files has
        // somewhere to fall back to.
        const int status = RunCli(arguments, resources, out, err);
        return CliRun{status, out.str(), err.str()};
    };
    const CliRun fresh = runOnFolder();
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.out, shippedOut.str());

    // The folder's own matrix wins over the shipped one.
    ASSERT_TRUE(WriteWheelTable(folder_ / "inc" / "s-8-5-4.dat", std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
    const CliRun own = runOnFolder();
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, "(1) 01 02 03 04 05 06\r\n");

    // A damaged matrix of the folder is reported, not quietly replaced by the shipped one.
    WriteText("inc/s-8-5-4.dat", "\x7f\x7f\r\n");
    // Status 2 and the file name on stderr show that the broken table stopped the run instead of
    // letting the fallback be used.
    const CliRun damaged = runOnFolder();
    EXPECT_EQ(damaged.status, 2);
    EXPECT_EQ(damaged.out, "");
    EXPECT_NE(damaged.err.find("s-8-5-4.dat"), std::string::npos) << damaged.err;
}

}  // namespace
}  // namespace tesseron::cli
