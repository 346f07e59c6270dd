/*
 * Runs the backtest and coverage commands through CliFixture. backtest applies a filter scheme,
 * either a saved file or --automatic, to the newest stored drawings. It prints, for each drawing,
 * whether the drawing is kept and which condition removed it, then a count per condition and a
 * summary. coverage reads ticket lines from a file and prints rows of counts over all C(36,5)
 * drawings of game 5, ending with their total. Any bad argument must give status 2, text on the
 * error stream and nothing on the output.
 */
#include "CliFixture.h"
#include "filter/core/FilterScheme.h"

#include <sstream>

namespace tesseron::cli {
namespace {

class BacktestCoverageCommandsTest : public CliFixture {
protected:
    // Game 5 draws 5 of 36 and ships no history: four drawings of our own.
    void AddDrawings() {
        // Labels 1 to 4 are added in this order, which makes 4 the newest drawing.
        for (const auto& [label, numbers] : std::vector<std::pair<std::string, std::string>>{{"1", "1 2 3 4 5"},
                                                                                             {"2", "10 20 30 31 36"},
                                                                                             {"3", "2 9 17 25 33"},
                                                                                             {"4", "5 6 7 8 9"}}) {
            ASSERT_EQ(Run({"add", "--game", "5", "--label", label, "--numbers", numbers}).status, 0);
        }
    }
};

TEST_F(BacktestCoverageCommandsTest, BacktestListsEachDrawingTheConditionsThatRemoveItAndTheCounts) {
    AddDrawings();
    FilterSettings scheme;
    scheme.checks[0] = kChecked;  // the sum, 80..130
    scheme.bounds[0] = "80";
    scheme.bounds[1] = "130";
    scheme.checks[9] = kChecked;  // the smallest number, 1..5
    scheme.bounds[18] = "1";
    scheme.bounds[19] = "5";
    // bounds holds two boxes per condition, the lower then the upper: condition 0 uses boxes 0 and
    // 1, condition 9 uses boxes 18 and 19.
    const auto file = folder_ / "scheme.jzy";
    ASSERT_TRUE(SaveSchemeFile(file, scheme).has_value());
    // Only labels 2 to 4 are reported, oldest first, so --last beyond the stored count is not an
    // error. Drawing 2 sums to 127, inside 80..130, but its smallest number is 10, so it is
    // removed by condition 10; conditions are numbered from 1. Drawing 3 sums to 86 with smallest
    // 2 and is kept. Drawing 4 sums to 35 and is removed by condition 1.
    const CliRun run = Run({"backtest", "--game", "5", "--scheme", file.string(), "--last", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "2\t10 20 30 31 36\tremoved\t10\n"
              "3\t02 09 17 25 33\tkept\t-\n"
              "4\t05 06 07 08 09\tremoved\t1\n"
              "condition 1\t1\n"
              "condition 10\t1\n"
              "kept 1 of 3\n");
    // With only the newest drawing, the sum alone removes it, so condition 10 counts 0.
    const CliRun newest = Run({"backtest", "--game", "5", "--scheme", file.string(), "--last", "1"});
    EXPECT_EQ(newest.out, "4\t05 06 07 08 09\tremoved\t1\ncondition 1\t1\ncondition 10\t0\nkept 0 of 1\n");
    // The automatic scheme depends on the stored drawings, so only the presence of the summary
    // line is checked.
    const CliRun automatic = Run({"backtest", "--game", "5", "--automatic", "--last", "2"});
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_NE(automatic.out.find("kept "), std::string::npos);
}

TEST_F(BacktestCoverageCommandsTest, CoveragePrintsEveryPairThatOccursAndTheTotal) {
    // The reader must accept a bracketed ticket number, CRLF endings, an optional +bonus and a
    // trailing blank line.
    const auto file = WriteText("tickets.txt", "(1) 01 02 03 04 05\r\n(2) 04 05 06 07 08+03\r\n\r\n");
    const CliRun run = Run({"coverage", "--game", "5", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string p, best, count, line;
    std::int64_t sum = 0;
    std::vector<std::pair<int, int>> order;
    // Each row before the total has three tab-separated fields.
    while (std::getline(lines, line) && line.rfind("total", 0) != 0) {
        std::istringstream fields(line);
        std::getline(fields, p, '\t');
        std::getline(fields, best, '\t');
        std::getline(fields, count);
        order.emplace_back(std::stoi(p), std::stoi(best));
        sum += std::stoll(count);
        EXPECT_GT(std::stoll(count), 0);
    }
    EXPECT_EQ(line, "total\t376992");  // C(36, 5)
    EXPECT_EQ(sum, 376992);
    // Read in reverse, the pairs must ascend, so the rows are printed in descending order of their
    // first two fields.
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
    EXPECT_EQ(run.out.substr(0, 6), "5\t5\t2\n");  // the two tickets themselves
    // The pool typed: drawings of 1..5 and 4..8 are in it, the ticket 1..5 is on it.
    const CliRun typed = Run({"coverage", "--game", "5", "--numbers", "1 2 3 4 5 6 7 8 9 10", file.string()});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(typed.out.substr(0, 6), "5\t5\t2\n");
}

TEST_F(BacktestCoverageCommandsTest, BadInputIsRefusedWithStatusTwoAndNothingPrinted) {
    AddDrawings();
    const auto good = WriteText("good.txt", "01 02 03 04 05\n");
    // A malformed scheme, used only in the case that also gives --automatic.
    const auto scheme = WriteText("scheme.jzy", "1\r\n1,2\r\n");
    const std::vector<std::vector<std::string>> cases{
        {"backtest", "--game", "5", "--automatic", "--last", "0"},
        {"backtest", "--game", "5", "--automatic", "--last", "x"},
        {"backtest", "--game", "5", "--last", "3"},
        {"backtest", "--game", "5", "--automatic", "--scheme", scheme.string(), "--last", "3"},
        {"backtest", "--game", "99", "--automatic", "--last", "3"},
        {"backtest", "--game", "4", "--automatic", "--last", "3"},  // no drawings stored
        {"backtest", "--game", "5", "--scheme", (folder_ / "missing.jzy").string(), "--last", "3"},
        {"coverage", "--game", "99", good.string()},
        {"coverage", "--game", "5", (folder_ / "missing.txt").string()},
        {"coverage", "--game", "5", WriteText("empty.txt", "").string()},
        {"coverage", "--game", "5", WriteText("short.txt", "01 02 03 04\n").string()},
        {"coverage", "--game", "5", WriteText("long.txt", "01 02 03 04 05 06\n").string()},
        {"coverage", "--game", "5", WriteText("repeat.txt", "01 02 03 04 04\n").string()},
        {"coverage", "--game", "5", WriteText("outside.txt", "01 02 03 04 37\n").string()},
        {"coverage", "--game", "5", "--numbers", "1 2 3 4", good.string()},  // 5 is not in the pool
        {"coverage", "--game", "5", "--numbers", "1 2 40", good.string()},
        {"coverage", "--game", "5", folder_.string()},
        {"coverage", "--game", "5"},
    };
    // arguments.back() labels each failure with the case's last argument, usually the wrong file
    // or value.
    for (const auto& arguments : cases) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_TRUE(run.out.empty()) << arguments.back();
        EXPECT_FALSE(run.err.empty()) << arguments.back();
    }
}

}  // namespace
}  // namespace tesseron::cli
