/*
 * Checks behaviour shared by the tool's commands through RunCli. It covers games and draws on the
 * shipped catalogue and history, and the --folder option. It also covers the rules for bad input:
 * status 2, text on the error stream only, each command's usage line taken from CommandTable, and
 * range errors that name the option and the value as typed.
 */
#include "cli/Commands.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tesseron::cli {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::filesystem::path& folder, std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(arguments, folder, out, err);
    return ToolRun{status, out.str(), err.str()};
}

TEST(CliTest, GamesListsTheCatalogueOrderedById) {
    testing::TemporaryFolder folder;
    const ToolRun run = RunTool(folder.Path(), {"games"});
    EXPECT_EQ(run.status, 0);
    // Each games line is id, name, pool size, numbers drawn and bonus count, separated by tabs.
    EXPECT_TRUE(run.out.starts_with("1\tBrazil Mega-Sena\t60\t6\t0\n2\tCanada Lotto Max\t50\t7\t1\n"));
    EXPECT_NE(run.out.find("\n25\tEurope EuroMillions\t50\t5\t2\n"), std::string::npos);
    // --folder names the program folder; its stores are created there.
    testing::TemporaryFolder other;
    EXPECT_EQ(RunTool(folder.Path(), {"--folder", other.Path().string(), "games"}).status, 0);
    // The stores are made in the folder named by --folder, not in the folder passed to RunCli.
    EXPECT_TRUE(std::filesystem::exists(other.Path() / "inc" / "scute.dll"));
}

TEST(CliTest, DrawsPrintsTheMostRecentOldestFirstInTheDrawingTextFormat) {
    testing::TemporaryFolder folder;
    const ToolRun run = RunTool(folder.Path(), {"draws", "--game", "18", "--last", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto database = OpenDrawDatabase(folder.Path());
    // ReadDrawings gives the newest first, while draws prints the other way round.
    const auto drawings = ReadDrawings(*database, 18);
    const DrawRecord& newest = (*drawings)[0];
    const DrawRecord& before = (*drawings)[1];
    // Each line is the label, a space, the result, a dash and the bonus result, ending in CRLF.
    EXPECT_EQ(run.out, before.lotissue + " " + before.result + "-" + before.result2 + "\r\n" + newest.lotissue + " " +
                           newest.result + "-" + newest.result2 + "\r\n");
    const ToolRun all = RunTool(folder.Path(), {"draws", "--game", "18"});
    // Without --last every drawing is printed, beginning with the oldest shipped one.
    EXPECT_TRUE(all.out.starts_with("1982-06-12 03 11 12 14 41 43-13\r\n"));
    EXPECT_EQ(RunTool(folder.Path(), {"draws", "--game", "1"}).out, "");  // a game without history
}

TEST(CliTest, BadInputExitsWithStatusTwoAndAUsageText) {
    testing::TemporaryFolder folder;
    // Covers no command, an unknown command, an extra argument, a missing or non-numeric game, an
    // unknown game id, a negative --last, and --folder without its value.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"bogus"},
        {"games", "extra"},
        {"draws"},
        {"draws", "--game"},
        {"draws", "--game", "abc"},
        {"draws", "--game", "999"},
        {"draws", "--game", "18", "--last", "-1"},
        {"--folder"},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = RunTool(folder.Path(), arguments);
        // An empty case has no front(), so it is labelled with an empty string.
        EXPECT_EQ(run.status, 2) << (arguments.empty() ? "" : arguments.front());
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
}

// One usage text: what a command prints for bad arguments is its line of the overview.
TEST(CliTest, EachCommandsUsageIsItsLineOfTheOverview) {
    testing::TemporaryFolder folder;
    const std::string overview = RunTool(folder.Path(), {}).err;
    for (const CommandEntry& entry : CommandTable()) {
        const ToolRun run = RunTool(folder.Path(), {entry.name, "--no-such-option"});
        EXPECT_EQ(run.status, 2) << entry.name;
        // A command with an empty usage gets no space after its name.
        std::string line = std::string(entry.name) + (entry.usage[0] == '\0' ? "" : " ") + entry.usage + "\n";
        EXPECT_EQ(run.err, "usage: tesseron-cli [--folder DIR] " + line) << entry.name;
        // The overview lists each command's line indented by two spaces.
        EXPECT_NE(overview.find("  " + line), std::string::npos) << entry.name;
    }
    // One full line is checked word for word, so the format is pinned beyond the table's own text.
    EXPECT_NE(overview.find("wheel --list ComboN|T-A-B --item K --numbers \"N N ...\" [--game ID]\n"),
              std::string::npos);
}

// One range check: a number outside its option's range is named as typed, once, and never
// cut to fit (4294967314 is 18 in 32 bits).
TEST(CliTest, ANumberOutsideItsRangeIsToldOnceNamingTheOption) {
    testing::TemporaryFolder folder;
    // 2147483648 is one past the largest 32-bit int. The last two cases show that pool checks
    // follow each option's own range: 0..49 for a base number and 1..49 for a drawn number.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"export", "--game", "4294967314", "--last", "1"},
         "tesseron-cli: --game takes a whole number from 1 to 2147483647, not \"4294967314\"\n"},
        {{"add", "--game", "x", "--label", "1", "--numbers", "1 2 3 4 5 6"},
         "tesseron-cli: --game takes a whole number from 1 to 2147483647, not \"x\"\n"},
        {{"check", "--game", "0", "--newest", "t.txt"},
         "tesseron-cli: --game takes a whole number from 1 to 2147483647, not \"0\"\n"},
        {{"table", "--game", "18", "--kind", "fenxi", "--last", "-3"},
         "tesseron-cli: --last takes a whole number from 0 to 2147483647, not \"-3\"\n"},
        {{"export", "--game", "18", "--last", "2147483648"},
         "tesseron-cli: --last takes a whole number from 0 to 2147483647, not \"2147483648\"\n"},
        {{"smartpick", "--game", "18", "--base", "1 2 3 4 5 50"},
         "tesseron-cli: base number 50 is outside the pool 0..49 of game 18\n"},
        {{"check", "--game", "18", "--draw", "1 2 3 4 5 50", "t.txt"},
         "tesseron-cli: drawn number 50 is outside the pool 1..49 of game 18\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(folder.Path(), c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace tesseron::cli
