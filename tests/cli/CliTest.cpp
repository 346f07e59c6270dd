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
    EXPECT_TRUE(run.out.starts_with("1\tBrazil Mega-Sena\t60\t6\t0\n2\tCanada Lotto Max\t50\t7\t1\n"));
    EXPECT_NE(run.out.find("\n25\tEurope EuroMillions\t50\t5\t2\n"), std::string::npos);
    // --folder names the program folder; its stores are created there.
    testing::TemporaryFolder other;
    EXPECT_EQ(RunTool(folder.Path(), {"--folder", other.Path().string(), "games"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(other.Path() / "inc" / "scute.dll"));
}

TEST(CliTest, DrawsPrintsTheMostRecentOldestFirstInTheDrawingTextFormat) {
    testing::TemporaryFolder folder;
    const ToolRun run = RunTool(folder.Path(), {"draws", "--game", "18", "--last", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto database = OpenDrawDatabase(folder.Path());
    const auto drawings = ReadDrawings(*database, 18);
    const DrawRecord& newest = (*drawings)[0];
    const DrawRecord& before = (*drawings)[1];
    EXPECT_EQ(run.out, before.lotissue + " " + before.result + "-" + before.result2 + "\r\n" + newest.lotissue + " " +
                           newest.result + "-" + newest.result2 + "\r\n");
    const ToolRun all = RunTool(folder.Path(), {"draws", "--game", "18"});
    EXPECT_TRUE(all.out.starts_with("1982-06-12 03 11 12 14 41 43-13\r\n"));
    EXPECT_EQ(RunTool(folder.Path(), {"draws", "--game", "1"}).out, "");  // a game without history
}

TEST(CliTest, BadInputExitsWithStatusTwoAndAUsageText) {
    testing::TemporaryFolder folder;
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
        EXPECT_EQ(run.status, 2) << (arguments.empty() ? "" : arguments.front());
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace tesseron::cli
