#include "data/core/DrawDatabase.h"
#include "data/core/DamagedStoreSetAside.h"
#include "data/core/StateStore.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tesseron {
namespace {

TEST(DrawDatabaseTest, MissingStoreIsCreatedWithTheShippedCatalogue) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database) << database.error().message;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "inc" / "scute.dll"));
    auto games = ReadCatalogue(*database);
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 25u);
    const LotteryGame& first = games->front();
    EXPECT_EQ(first.cpid, 1);
    EXPECT_EQ(first.cpname, "Brazil Mega-Sena");
    EXPECT_EQ(first.country, "Brazil");
    EXPECT_EQ((std::tuple{first.from, first.match, first.powerball}), (std::tuple<short, short, short>{60, 6, 0}));
    EXPECT_EQ(games->back().cpname, "Europe EuroMillions");
    EXPECT_EQ(games->back().powerball, 2);
    // The store only opens with its own password.
    EXPECT_FALSE(Database::Open(DrawDatabasePath(folder.Path()), "kobrafen", Database::OpenMode::MustExist));
}

TEST(DrawDatabaseTest, DamagedStoreIsReportedAndNeverReplaced) {
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "inc");
    std::ofstream(folder.Path() / "inc" / "scute.dll") << "not a database";
    EXPECT_FALSE(OpenDrawDatabase(folder.Path()));
    std::ifstream kept(folder.Path() / "inc" / "scute.dll");
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "not a database");
}

TEST(LotteryGamesTest, LoadsTheRowOrKeepsThePreviousGame) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database);
    CurrentGame game;
    game.cpid = 18;
    ASSERT_TRUE(LotteryGames(*database, game));
    EXPECT_EQ(game.cpname, "Canada Lotto 6/49");
    EXPECT_EQ((std::tuple{game.from, game.match, game.powerball}), (std::tuple<short, short, short>{49, 6, 1}));
    game.cpid = 999;
    ASSERT_TRUE(LotteryGames(*database, game));
    EXPECT_EQ(game.cpname, "Canada Lotto 6/49");
    EXPECT_EQ(game.from, 49);
}

TEST(CountryWordTest, IsTheTextBeforeTheFirstBlank) {
    EXPECT_EQ(CountryWord("Brazil Mega 60"), "Brazil");
    EXPECT_EQ(CountryWord("  USA Powerball "), "USA");
    EXPECT_EQ(CountryWord("Keno"), "");
    EXPECT_EQ(CountryWord(""), "");
}

TEST(StateStoreTest, MissingStoreIsCreatedWithOnlyTheFirstStartRow) {
    testing::TemporaryFolder folder;
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store) << store.error().message;
    auto rows = store->Query("SELECT * FROM lastsave");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 1u);
    rows->MoveFirst();
    EXPECT_EQ(rows->Text("key"), "bluesel");
    ASSERT_EQ(rows->Columns().size(), 71u);
    EXPECT_EQ(rows->Columns()[35], "No36");
    EXPECT_EQ(rows->Columns()[70], "key");
}

TEST(StateStoreTest, DamagedStoreIsSetAsideWithTheDateAndAFreshOneIsCreated) {
    using namespace std::chrono;
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "inc");
    const auto store = StateStorePath(folder.Path());
    auto writeDamaged = [&](const std::string& content) { std::ofstream(store, std::ios::binary) << content; };
    writeDamaged("not a database");
    ASSERT_FALSE(OpenStateStore(folder.Path()));

    const year_month_day day{year{2026}, month{3}, std::chrono::day{7}};
    const auto first = SetAsideDamagedStore(store, day);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->filename(), "fangan-2026-03-07.dll");
    EXPECT_FALSE(std::filesystem::exists(store));
    {
        const auto fresh = OpenStateStore(folder.Path());  // closed again at the end of the block
        ASSERT_TRUE(fresh) << fresh.error().message;
    }

    // A second damaged file the same day keeps the first one set aside.
    writeDamaged("damaged again");
    const auto second = SetAsideDamagedStore(store, day);
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(second->filename(), "fangan-2026-03-07-2.dll");
    std::ifstream kept(*first, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database");

    EXPECT_FALSE(SetAsideDamagedStore(folder.Path() / "inc" / "missing.dll", day));
}

}  // namespace
}  // namespace tesseron
