// The stats command: the exact lines of each kind over a small history, the window's edges
// and bad input.

#include "CliFixture.h"

#include <algorithm>

namespace tesseron::cli {
namespace {

class StatsCommandTest : public CliFixture {
protected:
    // Game 7 (6 of 49, one bonus) ships without drawings; three drawings, oldest first.
    void AddThreeDrawings() {
        for (const auto& [label, numbers, bonus] :
             {std::tuple{"1", "01 02 03 04 05 06", "07"}, std::tuple{"2", "01 02 10 20 30 40", "03"},
              std::tuple{"3", "02 03 10 47 48 49", "01"}}) {
            ASSERT_EQ(Run({"add", "--game", "7", "--label", label, "--numbers", numbers, "--bonus", bonus}).status,
                      kExitSuccess);
        }
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        EXPECT_EQ(start, text.size()) << "the output ends with a line break";
        return lines;
    }
};

TEST_F(StatsCommandTest, GapsCountTheWindowOnlyAndIgnoreBonusNumbers) {
    AddThreeDrawings();
    // A window larger than the history takes all three drawings.
    const CliRun all = Run({"stats", "--game", "7", "--kind", "gaps", "--last", "100"});
    ASSERT_EQ(all.status, kExitSuccess) << all.err;
    const std::vector<std::string> lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0], "1\t2\t1\t1");    // in the two oldest
    EXPECT_EQ(lines[1], "2\t3\t0\t0");    // in all three
    EXPECT_EQ(lines[2], "3\t2\t0\t1");    // a bonus in the second drawing, not a main number there
    EXPECT_EQ(lines[3], "4\t1\t2\t2");    // only in the oldest
    EXPECT_EQ(lines[9], "10\t2\t0\t1");   // absent from the oldest only
    EXPECT_EQ(lines[46], "47\t1\t0\t2");  // only in the newest
    EXPECT_EQ(lines[10], "11\t0\t3\t3");  // never drawn: the window's size

    // The newest two drawings only.
    const std::vector<std::string> two = Lines(Run({"stats", "--game", "7", "--kind", "gaps", "--last", "2"}).out);
    ASSERT_EQ(two.size(), 49u);
    EXPECT_EQ(two[0], "1\t1\t1\t1");
    EXPECT_EQ(two[3], "4\t0\t2\t2");
}

TEST_F(StatsCommandTest, PairsAndPositionsInTheirOrder) {
    AddThreeDrawings();
    const CliRun pairs = Run({"stats", "--game", "7", "--kind", "pairs", "--last", "3"});
    ASSERT_EQ(pairs.status, kExitSuccess) << pairs.err;
    const std::vector<std::string> pairLines = Lines(pairs.out);
    // 15 pairs a drawing, less the pairs counted twice: (1,2), (2,3), (2,10) came twice.
    EXPECT_EQ(pairLines.size(), 45u - 3u);
    EXPECT_EQ(std::vector(pairLines.begin(), pairLines.begin() + 4),
              (std::vector<std::string>{"1\t2\t2", "2\t3\t2", "2\t10\t2", "1\t3\t1"}));
    EXPECT_EQ(pairLines.back(), "48\t49\t1");

    const std::vector<std::string> places =
        Lines(Run({"stats", "--game", "7", "--kind", "positions", "--last", "3"}).out);
    ASSERT_EQ(places.size(), 15u);
    EXPECT_EQ(std::vector(places.begin(), places.begin() + 3),
              (std::vector<std::string>{"1\t1\t2", "1\t2\t1", "2\t2\t2"}));
    EXPECT_EQ(places.back(), "6\t49\t1");
}

TEST_F(StatsCommandTest, TheShippedHistoryCountsSixNumbersPerDrawing) {
    const std::vector<std::string> gaps = Lines(Run({"stats", "--game", "18", "--kind", "gaps", "--last", "500"}).out);
    ASSERT_EQ(gaps.size(), 49u);
    long drawn = 0;
    for (const std::string& line : gaps) drawn += std::stol(line.substr(line.find('\t') + 1));
    EXPECT_EQ(drawn, 500 * 6);
    const std::vector<std::string> places =
        Lines(Run({"stats", "--game", "18", "--kind", "positions", "--last", "500"}).out);
    long placed = 0;
    for (const std::string& line : places) placed += std::stol(line.substr(line.rfind('\t') + 1));
    EXPECT_EQ(placed, 500 * 6);
}

TEST_F(StatsCommandTest, BadInputIsRefusedWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases{
        {"stats", "--game", "7", "--kind", "gaps"},
        {"stats", "--game", "7", "--kind", "triples", "--last", "5"},
        {"stats", "--game", "7", "--kind", "gaps", "--last", "0"},
        {"stats", "--game", "7", "--kind", "gaps", "--last", "-3"},
        {"stats", "--game", "7", "--kind", "gaps", "--last", "many"},
        {"stats", "--game", "999", "--kind", "gaps", "--last", "5"},
        {"stats", "--game", "x", "--kind", "pairs", "--last", "5"},
        {"stats", "--game", "7", "--kind", "gaps", "--last", "5", "extra"},
    };
    for (const auto& arguments : cases) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.status, kExitBadInput) << arguments[2] << " " << arguments.back();
        EXPECT_TRUE(run.out.empty()) << arguments.back();
        EXPECT_FALSE(run.err.empty()) << arguments[2] << " " << arguments.back();
    }
}

}  // namespace
}  // namespace tesseron::cli
