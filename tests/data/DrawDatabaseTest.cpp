/*
 * Tests the drawing database and the state store built on Database: creating them under an inc
 * folder with their shipped contents, refusing and keeping damaged or foreign files, removing
 * leftovers of an interrupted first run, paging through drawings in DRAWORDER through an index,
 * and refusing game rows whose sizes are out of range. Each test opens stores in a
 * TemporaryFolder, so OpenDrawDatabase and OpenStateStore meet only the files the test wrote.
 * SetAsideDamagedStore moves a damaged state store out of the way so a fresh one can then be
 * created.
 */
#include "data/core/DamagedStoreSetAside.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "data/core/GameCatalogue.h"
#include "data/core/StateStore.h"

#include "../support/ChildProcess.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tesseron {
namespace {

TEST(DrawDatabaseTest, MissingStoreIsCreatedWithTheShippedCatalogue) {
    testing::TemporaryFolder folder;
    // On an empty folder the drawing database is created as inc/scute.dll and filled with the
    // catalogue.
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
    // The tuple checks the three sizes of the first row at once: from 60, match 6, powerball 0.
    EXPECT_EQ((std::tuple{first.from, first.match, first.powerball}), (std::tuple<short, short, short>{60, 6, 0}));
    EXPECT_EQ(games->back().cpname, "Europe EuroMillions");
    EXPECT_EQ(games->back().powerball, 2);
    // The store only opens with its own password.
    EXPECT_FALSE(Database::Open(DrawDatabasePath(folder.Path()), "kobrafen", Database::OpenMode::MustExist));
}

TEST(DrawDatabaseTest, DamagedStoreIsReportedAndNeverReplaced) {
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "inc");
    // Plain text sits where the store should be, so the open fails; reading the first line back
    // then shows the failed open did not overwrite the file.
    std::ofstream(folder.Path() / "inc" / "scute.dll") << "not a database";
    EXPECT_FALSE(OpenDrawDatabase(folder.Path()));
    std::ifstream kept(folder.Path() / "inc" / "scute.dll");
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "not a database");
}

TEST(DrawingPageTest, PagesWalkTheDrawingOrderThroughItsIndexWhateverTheLabels) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database.has_value()) << database.error().message;
    // Dates, drawing numbers of different lengths, text and two drawings under one label.
    for (const char* label : {"2009100", "999", "1000", "39890", "2009-03-19", "x7", "2009031", "999", "7", "007"}) {
        ASSERT_TRUE(database->Execute("INSERT INTO FL_Issue (cpid, lotissue, result) VALUES (9001, ?, '1 2 3 4 5 6')",
                                      {std::string(label)}));
    }
    // A row of another game under label 5 must never show up in game 9001's pages or in its label
    // lookup.
    ASSERT_TRUE(database->Execute("INSERT INTO FL_Issue (cpid, lotissue, result) VALUES (9002, '5', '1 2 3 4 5 6')"));
    const auto whole = ReadDrawings(*database, 9001);
    ASSERT_TRUE(whole.has_value());
    // Page sizes 1, 3, 10 and 64 give pages smaller than, equal to and larger than the ten rows.
    for (const std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{10}, std::size_t{64}}) {
        SCOPED_TRACE(size);
        std::vector<std::string> paged;
        std::optional<DrawingPosition> after;
        // Each page starts after the position the last one ended on; 20 pages are more than size 1
        // needs for ten rows, so a page that never reports complete ends the loop instead of
        // hanging it.
        for (int pages = 0; pages < 20; ++pages) {
            auto page = ReadDrawingPage(*database, 9001, after, size);
            ASSERT_TRUE(page.has_value()) << page.error().message;
            for (const DrawRecord& drawing : page->drawings) paged.push_back(drawing.lotissue);
            after = page->last;
            if (page->complete) break;
        }
        std::vector<std::string> expected;
        for (const DrawRecord& drawing : *whole) expected.push_back(drawing.lotissue);
        // Paging must give the same labels in the same order as reading the whole game at once.
        EXPECT_EQ(paged, expected);
    }
    const auto newest = ReadNewestDrawings(*database, 9001, 2);
    ASSERT_TRUE(newest.has_value());
    ASSERT_EQ(newest->size(), 2u);
    // The newest reading starts with the same drawing as the whole history, so both share the
    // newest-first order.
    EXPECT_EQ((*newest)[0].lotissue, (*whole)[0].lotissue);
    const auto byLabel = ReadDrawingByLabel(*database, 9001, "39890");
    ASSERT_TRUE(byLabel.has_value() && byLabel->has_value());
    EXPECT_EQ((*byLabel)->lotissue, "39890");
    // Label 5 exists only for game 9002, so the lookup for 9001 finds nothing.
    EXPECT_FALSE(ReadDrawingByLabel(*database, 9001, "5")->has_value());  // another game's

    // Both reads walk the index: no sort of the game's rows, whatever their number.
    for (const char* plan :
         {"EXPLAIN QUERY PLAN SELECT rowid AS row_id, cpid, lotissue, result, result2, result3 FROM FL_Issue "
          "WHERE cpid = 1 ORDER BY lotissue COLLATE DRAWORDER DESC, rowid DESC LIMIT 5",
          "EXPLAIN QUERY PLAN SELECT rowid AS row_id, cpid, lotissue, result, result2, result3 FROM FL_Issue "
          "WHERE cpid = 1 AND (lotissue COLLATE DRAWORDER, rowid) < ('5', 3) "
          "ORDER BY lotissue COLLATE DRAWORDER DESC, rowid DESC LIMIT 5"}) {
        // The first plan reads the newest rows, the second continues below a (label, rowid)
        // position; each result row describes one step of the plan.
        auto rows = database->Query(plan);
        ASSERT_TRUE(rows.has_value()) << rows.error().message;
        std::string steps;
        // The step details are joined with "; " so one string can be searched.
        for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) steps += rows->Text("detail") + "; ";
        EXPECT_NE(steps.find("FL_Issue_game_order"), std::string::npos) << steps;
        // A TEMP B-TREE step would mean the rows are sorted rather than read in index order.
        EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    }
}

TEST(LotteryGamesTest, LoadsTheRowOrKeepsThePreviousGame) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database);
    CurrentGame game;
    game.cpid = 18;
    ASSERT_TRUE(LotteryGames(*database, game));
    // cpid 18 exists, so its name and sizes are loaded into game.
    EXPECT_EQ(game.cpname, "Canada Lotto 6/49");
    EXPECT_EQ((std::tuple{game.from, game.match, game.powerball}), (std::tuple<short, short, short>{49, 6, 1}));
    // An unknown cpid still returns success, and game keeps every value of the row loaded before.
    game.cpid = 999;
    ASSERT_TRUE(LotteryGames(*database, game));
    EXPECT_EQ(game.cpname, "Canada Lotto 6/49");
    EXPECT_EQ(game.from, 49);
}

TEST(CountryWordTest, IsTheTextBeforeTheFirstBlank) {
    // Leading blanks are skipped and the word must be followed by a blank, so a lone word such as
    // Keno gives empty.
    EXPECT_EQ(CountryWord("Brazil Mega 60"), "Brazil");
    EXPECT_EQ(CountryWord("  USA Powerball "), "USA");
    EXPECT_EQ(CountryWord("Keno"), "");
    EXPECT_EQ(CountryWord(""), "");
}

TEST(StateStoreTest, MissingStoreIsCreatedWithOnlyTheFirstStartRow) {
    testing::TemporaryFolder folder;
    // A missing state store is created holding a single lastsave row, keyed bluesel.
    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store) << store.error().message;
    auto rows = store->Query("SELECT * FROM lastsave");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 1u);
    rows->MoveFirst();
    EXPECT_EQ(rows->Text("key"), "bluesel");
    // The lastsave table has 71 columns: index 35 holds No36 and the last, index 70, is key.
    ASSERT_EQ(rows->Columns().size(), 71u);
    EXPECT_EQ(rows->Columns()[35], "No36");
    EXPECT_EQ(rows->Columns()[70], "key");
}

TEST(StateStoreTest, DamagedStoreIsSetAsideWithTheDateAndAFreshOneIsCreated) {
    using namespace std::chrono;
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "inc");
    const auto store = StateStorePath(folder.Path());
    // Overwrites the store path with plain bytes that do not open as a store.
    auto writeDamaged = [&](const std::string& content) { std::ofstream(store, std::ios::binary) << content; };
    writeDamaged("not a database");
    ASSERT_FALSE(OpenStateStore(folder.Path()));

    const year_month_day day{year{2026}, month{3}, std::chrono::day{7}};
    // The set-aside name joins the store stem and the given day, after which the store path is
    // free.
    const auto first = SetAsideDamagedStore(store, day);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->filename(), "fangan-2026-03-07.dll");
    EXPECT_FALSE(std::filesystem::exists(store));
    {
        // A fresh store opens once the damaged file has moved away; the block closes it before the
        // next overwrite.
        const auto fresh = OpenStateStore(folder.Path());  // closed again at the end of the block
        ASSERT_TRUE(fresh) << fresh.error().message;
    }

    // A second damaged file the same day keeps the first one set aside.
    writeDamaged("damaged again");
    // The name for that day is already taken, so the second file gets a -2 suffix and the first
    // keeps its bytes.
    const auto second = SetAsideDamagedStore(store, day);
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(second->filename(), "fangan-2026-03-07-2.dll");
    std::ifstream kept(*first, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database");

    // A path with no file behind it cannot be set aside and gives an error.
    EXPECT_FALSE(SetAsideDamagedStore(folder.Path() / "inc" / "missing.dll", day));
}

// Reads a whole file as bytes, so a test can check that a failed open left it unchanged.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreCreationTest, ZeroLengthStoresHoldNothingAndAreCreatedAnew) {
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "inc");
    // An ofstream that writes nothing leaves a zero-length file at each store path.
    std::ofstream(DrawDatabasePath(folder.Path()));
    std::ofstream(StateStorePath(folder.Path()));

    // Zero-length files are treated as missing, so both stores are created with their shipped
    // contents.
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database) << database.error().message;
    auto games = ReadCatalogue(*database);
    ASSERT_TRUE(games) << games.error().message;
    EXPECT_EQ(games->size(), 25u);

    auto store = OpenStateStore(folder.Path());
    ASSERT_TRUE(store) << store.error().message;
    auto rows = store->Query("SELECT key FROM lastsave");
    ASSERT_TRUE(rows) << rows.error().message;
    EXPECT_EQ(rows->RecordCount(), 1u);
}

TEST(StoreCreationTest, AStoreWithoutItsTablesIsReportedAsDamagedAndKept) {
    // Each case names a store's path function, its password, its opener and the table that opener
    // looks for.
    const struct {
        const char* what;
        std::filesystem::path (*path)(const std::filesystem::path&);
        std::string_view key;
        DbResult<Database> (*open)(const std::filesystem::path&);
        const char* missingTable;
    } cases[] = {
        {"drawing database", DrawDatabasePath, kDrawDatabasePassword, OpenDrawDatabase, "FL_leixing"},
        {"state store", StateStorePath, kStateStorePassword, OpenStateStore, "lastsave"},
    };
    for (const auto& c : cases) {
        testing::TemporaryFolder folder;
        const auto file = c.path(folder.Path());
        {
            // Makes a store with the right key but only an unrelated table, so it opens yet lacks
            // the expected one.
            auto other = Database::Open(file, c.key, Database::OpenMode::CreateIfMissing);
            ASSERT_TRUE(other) << c.what;
            ASSERT_TRUE(other->ExecuteScript("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');"));
        }
        const std::string before = FileBytes(file);
        auto opened = c.open(folder.Path());
        ASSERT_FALSE(opened) << c.what;
        // The error must say damaged and name the missing table, and the file must stay byte for
        // byte the same.
        EXPECT_NE(opened.error().message.find("damaged"), std::string::npos) << opened.error().message;
        EXPECT_NE(opened.error().message.find(c.missingTable), std::string::npos) << opened.error().message;
        EXPECT_EQ(FileBytes(file), before) << c.what;
    }
}

TEST(StoreCreationTest, LeftoversOfAKilledFirstRunGoAtTheNextStart) {
    testing::TemporaryFolder folder;
    const auto inc = folder.Path() / "inc";
    std::filesystem::create_directories(inc);
    // EndedProcessId gives the id of a process that has finished, and getppid one that is still
    // running.
    const std::string ended = std::to_string(testing::EndedProcessId());
    const std::string alive = std::to_string(::getppid());
    for (const std::string& name :
         {"scute.dll.new-" + ended, "scute.dll.new-" + ended + "-journal", "fangan.dll.new-" + ended,
          "fangan.dll.new-" + ended + "-journal", "scute.dll.new-" + alive}) {
        // Leftovers tagged with the ended process must go at the next start, while the one tagged
        // with a living process must stay.
        std::ofstream(inc / name) << "half a store";
    }
    ASSERT_TRUE(OpenDrawDatabase(folder.Path()));
    ASSERT_TRUE(OpenStateStore(folder.Path()));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(inc))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // After both opens only the two stores and the living process's leftover remain.
    EXPECT_EQ(names, (std::vector<std::string>{"fangan.dll", "scute.dll", "scute.dll.new-" + alive}));
}

TEST(GameRowTest, RowsWithValuesOutOfRangeAreRefusedAndTheRestIsRead) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database);
    // Each case sets one column of an existing game to a value ReadCatalogue must refuse: zero,
    // past the short range, too large, a huge double, or a number written as text.
    const struct {
        std::int64_t cpid;
        const char* column;
        SqlValue value;
        const char* shown;  // the refusal names the value
    } cases[] = {
        {2, "from", std::int64_t{0}, "0"},          {3, "match", std::int64_t{-32769}, "-32769"},
        {4, "match", std::int64_t{9}, "9"},         {5, "powerball", std::int64_t{7}, "7"},
        {6, "powerball", 1e300, "1e+300"},          {7, "from", std::string("65597"), "65597"},
        {18, "from", std::int64_t{70000}, "70000"},
    };
    for (const auto& c : cases) {
        // from is an SQL keyword, so each column name is quoted.
        ASSERT_TRUE(database->Execute("UPDATE FL_leixing SET \"" + std::string(c.column) + "\" = ? WHERE cpid = ?",
                                      {c.value, c.cpid}));
    }
    // A cpid that does not fit in 32 bits is refused as well, giving one refusal more than there
    // are cases.
    ASSERT_TRUE(
        database->Execute("INSERT INTO FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball) "
                          "VALUES (4294967314, 'Wide id', 'Wide', 49, 6, 0)"));
    std::vector<std::string> refused;
    auto games = ReadCatalogue(*database, &refused);
    ASSERT_TRUE(games) << games.error().message;
    // The seven refused rows leave 18 of the 25 games; the wide row was never among the 25.
    EXPECT_EQ(games->size(), 25u - std::size(cases));
    // Refusals line up with cases by index, with the wide row last, and each one names its column
    // and value.
    ASSERT_EQ(refused.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NE(refused[i].find(cases[i].shown), std::string::npos) << refused[i];
        EXPECT_NE(refused[i].find(cases[i].column), std::string::npos) << refused[i];
        EXPECT_FALSE(std::any_of(games->begin(), games->end(),
                                 [&](const LotteryGame& game) { return game.cpid == cases[i].cpid; }));
    }
    EXPECT_NE(refused.back().find("4294967314"), std::string::npos) << refused.back();

    // The one-game reader refuses the row as well, and the current game keeps its sizes.
    EXPECT_FALSE(ReadGame(*database, 18));
    CurrentGame game;
    game.cpid = 1;
    ASSERT_TRUE(LotteryGames(*database, game));
    game.cpid = 18;
    // Loading the refused row 18 fails, and game keeps the from of 60 loaded from game 1.
    EXPECT_FALSE(LotteryGames(*database, game));
    EXPECT_EQ(game.from, 60);
    // The ALL list leaves out the refused rows, just as ReadCatalogue does.
    auto listed = GamesOfCountry(*database, "ALL");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 25u - std::size(cases));
}

}  // namespace
}  // namespace tesseron
