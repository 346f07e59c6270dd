// The tool as an installed copy runs it: shipped files in one folder, the user's stores in
// another that does not exist before the first run.

#include "CliFixture.h"

#include <filesystem>
#include <sstream>

namespace tesseron::cli {
namespace {

namespace fs = std::filesystem;

class InstalledPlaceTest : public CliFixture {
protected:
    // Unlike Run, this passes a separate store folder and the shipped resource folder, as an
    // installed copy has them.
    CliRun RunInstalled(std::vector<std::string> arguments) {
        std::ostringstream out, err;
        const int status = RunCli(arguments, Store(), Shipped(), out, err);
        return {status, out.str(), err.str()};
    }
    // The store lies under an xdg folder inside the test folder and does not exist until a command
    // creates it.
    fs::path Store() const { return folder_ / "xdg" / "tesseron-lottery"; }
    // The path is read from the environment; the first test asserts that the variable is set.
    static fs::path Shipped() { return fs::path(std::getenv("TESSERON_RESOURCES")); }
};

TEST_F(InstalledPlaceTest, FirstRunCreatesTheUsersStoresAndReadsTheShippedMatrices) {
    ASSERT_NE(std::getenv("TESSERON_RESOURCES"), nullptr);
    // The store must be absent so that the run below is a first run.
    ASSERT_FALSE(fs::exists(Store()));
    const CliRun games = RunInstalled({"games"});
    ASSERT_EQ(games.status, 0) << games.err;
    EXPECT_NE(games.out.find("Canada Lotto 6/49"), std::string::npos);
    // The first command creates inc/scute.dll in the user's store and leaves the shipped folder
    // unwritten.
    EXPECT_TRUE(fs::exists(Store() / "inc" / "scute.dll"));
    EXPECT_FALSE(fs::exists(Shipped() / "inc" / "scute.dll"));

    // The wheel then runs with only the store made by the first run and the shipped files.
    const CliRun wheel = RunInstalled({"wheel", "--list", "Combo2", "--item", "1", "--numbers", "1 2 3 4 5 6 7 8"});
    ASSERT_EQ(wheel.status, 0) << wheel.err;
    EXPECT_NE(wheel.out.find("(1) "), std::string::npos);
}

TEST_F(InstalledPlaceTest, FolderOptionWinsAndLeavesTheDefaultStoresUntouched) {
    const fs::path chosen = folder_ / "chosen";
    // --folder comes before the command name and replaces the default store entirely.
    const CliRun games = RunInstalled({"--folder", chosen.string(), "games"});
    ASSERT_EQ(games.status, 0) << games.err;
    EXPECT_TRUE(fs::exists(chosen / "inc" / "scute.dll"));
    EXPECT_FALSE(fs::exists(Store()));
}

TEST_F(InstalledPlaceTest, AStoreFolderThatCannotBeMadeIsReported) {
    // A plain file named xdg occupies the path, so the store folder under it cannot be created.
    WriteText("xdg", "a file where the data folder should go");
    const CliRun games = RunInstalled({"games"});
    EXPECT_EQ(games.status, kExitBadInput);
    EXPECT_NE(games.err.find("cannot create the data folder"), std::string::npos) << games.err;
    EXPECT_TRUE(games.out.empty());
}

TEST_F(InstalledPlaceTest, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const CliRun help = Run({option});
        EXPECT_EQ(help.status, kExitSuccess);
        // rfind from position 0 checks that the usage line is a prefix of the output.
        EXPECT_EQ(help.out.rfind("usage: tesseron-cli", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("wheel"), std::string::npos);
        EXPECT_TRUE(help.err.empty());
    }
    const CliRun version = Run({"--version"});
    EXPECT_EQ(version.status, kExitSuccess);
    EXPECT_TRUE(version.out.starts_with("tesseron-cli ")) << version.out;
    // The version must be a real one, not the word unknown.
    EXPECT_EQ(version.out.find("unknown"), std::string::npos) << version.out;
    // Help and version create no store.
    EXPECT_FALSE(fs::exists(Store()));
}

}  // namespace
}  // namespace tesseron::cli
