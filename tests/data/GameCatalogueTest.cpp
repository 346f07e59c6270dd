/*
 * Tests the game catalogue functions against a real drawing database that each test creates in its
 * own temporary folder, so no state passes between tests. CatalogueFixture replaces the shipped
 * FL_leixing rows with a chosen list, so CountryList and GamesOfCountry see a known catalogue. The
 * add and edit tests keep the shipped rows and read their writes back through ReadGame,
 * GamesOfCountry, CountryList and ReadCatalogue. CheckGameInput is tested for which box it reports
 * first and with which message key. ReadGameBoxes is tested for how it turns box text into a
 * GameDefinition.
 */
#include "data/core/GameCatalogue.h"

#include "data/core/DrawDatabase.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tesseron {
namespace {

// One row for the fixture to insert. Only the name and country vary; the insert fixes pool, match
// and powerball at 49, 6 and 1.
struct CatalogueRow {
    const char* cpname;
    std::optional<const char*> country;  // nullopt stores NULL
};

// A drawing database whose catalogue holds exactly these games (ids from 1 in this order).
class CatalogueFixture {
public:
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used inside a
    // constructor.
    explicit CatalogueFixture(std::initializer_list<CatalogueRow> rows) {
        auto opened = OpenDrawDatabase(folder_.Path());
        EXPECT_TRUE(opened) << opened.error().message;
        database_.emplace(std::move(*opened));
        // Clears the shipped games, so the catalogue holds only the given rows and cpid numbering
        // restarts at 1.
        EXPECT_TRUE(database_->Execute("DELETE FROM FL_leixing"));
        // The pre-increment in the insert gives the first row cpid 1, the second cpid 2, and so
        // on, in list order.
        std::int64_t id = 0;
        for (const CatalogueRow& row : rows) {
            // An empty string is stored as text "", which differs from SQL NULL. The tests use
            // both forms, and neither produces a country entry.
            const SqlValue country = row.country ? SqlValue(std::string(*row.country)) : SqlValue();
            // The "from" and "match" columns are quoted because both words are SQL keywords.
            EXPECT_TRUE(
                database_->Execute("INSERT INTO FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball) "
                                   "VALUES (?, ?, ?, 49, 6, 1)",
                                   {++id, std::string(row.cpname), country}));
        }
    }
    // The reference stays valid only while the fixture lives.
    const Database& Store() const { return *database_; }

private:
    // Declared before database_, so it is destroyed after it: the database is closed before its
    // folder goes away.
    testing::TemporaryFolder folder_;
    std::optional<Database> database_;
};

// A failed result gives an empty list, which would equal an expected empty list. Callers that must
// tell the two apart assert success first.
std::vector<std::string> NamesOf(const DbResult<std::vector<LotteryGame>>& games) {
    std::vector<std::string> names;
    if (games) {
        for (const LotteryGame& game : *games) names.push_back(game.cpname);
    }
    return names;
}

using Names = std::vector<std::string>;

// "USA" appears once even though it has two games. The "" and NULL rows add no entry, and "ALL"
// always comes before the sorted countries.
TEST(CountryListTest, ListsAllFirstThenEachCountryOnceAToZ) {
    CatalogueFixture catalogue(
        {{"USA Powerball", "USA"}, {"UK Lotto", "UK"}, {"USA Cash 5", "USA"}, {"Keno", ""}, {"Bingo", std::nullopt}});
    EXPECT_EQ(CountryList(catalogue.Store()), (Names{"ALL", "UK", "USA"}));
}

// In byte order "Brazil" would come before "argentina" ('B' is 66, 'a' is 97). The expected order
// shows the sort ignores case. "usa" and "USA" still stay as two entries.
TEST(CountryListTest, SortsIgnoringCaseButKeepsCountriesThatDifferInCase) {
    CatalogueFixture catalogue({{"argentina Quini", "argentina"},
                                {"Brazil Mega", "Brazil"},
                                {"usa Pick", "usa"},
                                {"USA Pick", "USA"},
                                {"Brazil Quina", "Brazil"}});
    auto list = CountryList(catalogue.Store());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 5u);
    EXPECT_EQ((*list)[0], "ALL");
    // The two spellings of USA are distinct entries; their order between themselves is free.
    EXPECT_EQ((*list)[1], "argentina");
    EXPECT_EQ((*list)[2], "Brazil");
    // The two spellings can come back in either order. Sorting the last two entries before
    // comparing removes that freedom; in byte order "USA" comes before "usa".
    Names usaSpellings(list->begin() + 3, list->begin() + 5);
    std::sort(usaSpellings.begin(), usaSpellings.end());
    EXPECT_EQ(usaSpellings, (Names{"USA", "usa"}));
}

// The entry matches any part of the country and ignores case: "US" and "usa" find both USA games,
// and "BRAZIL" finds "brazil". "ALL" lists every game, including those with "" or NULL country.
// The sort ignores case, so "brazil Quina" falls between "Bingo" and "Keno". "%" and "_" are
// matched as plain characters, not as LIKE wildcards, and the quote in "O'Neil" does not break the
// query.
TEST(GamesOfCountryTest, ListsByNameAToZTheGamesWhoseCountryContainsTheEntry) {
    CatalogueFixture catalogue({{"USA Cash 5", "USA"},
                                {"UK Lotto", "UK"},
                                {"USA Powerball", "USA"},
                                {"Keno", ""},
                                {"Bingo", std::nullopt},
                                {"A_B Lotto", "A_B"},
                                {"AxB Lotto", "AxB"},
                                {"O'Neil Lotto", "O'Neil"},
                                {"brazil Quina", "brazil"}});
    const struct {
        const char* entry;
        Names expected;
    } cases[] = {
        {"ALL",
         {"A_B Lotto", "AxB Lotto", "Bingo", "brazil Quina", "Keno", "O'Neil Lotto", "UK Lotto", "USA Cash 5",
          "USA Powerball"}},
        {"US", {"USA Cash 5", "USA Powerball"}},
        {"usa", {"USA Cash 5", "USA Powerball"}},
        {"UK", {"UK Lotto"}},
        {"BRAZIL", {"brazil Quina"}},
        {"A_B", {"A_B Lotto"}},  // the underscore is a letter of the entry, not a wildcard
        {"O'Neil", {"O'Neil Lotto"}},
        {"%", {}},
        {"Nowhere", {}},
    };
    // Every case runs against the same fixture. The entry is streamed into each failure so the
    // failing case can be seen.
    for (const auto& [entry, expected] : cases) {
        auto games = GamesOfCountry(catalogue.Store(), entry);
        ASSERT_TRUE(games) << entry;
        EXPECT_EQ(NamesOf(games), expected) << entry;
    }
}

// The cases show the order of checks: name, then pool, then match, then powerball; only the first
// bad box is reported. A name that is blank after trimming is empty. The pool is accepted from at
// least 4 up to 60, and a value that rounds to 0 is rejected. Match must be 4 to 7 and no larger
// than the pool. Powerball accepts blank and 0 to 6. Each box is read by its leading number, so "
// 49 balls" reads as 49 and "1st" as 1.
TEST(CheckGameInputTest, NamesTheFirstBoxAtFaultAndItsMessage) {
    const struct {
        GameBoxes boxes;
        std::optional<GameBox> box;
        const char* messageKey;
    } cases[] = {
        {{"", "49", "6", ""}, GameBox::Name, "msgnameempty"},
        {{"   ", "49", "6", ""}, GameBox::Name, "msgnameempty"},
        {{"", "0", "0", "9"}, GameBox::Name, "msgnameempty"},  // the name is checked first
        {{"X", "", "6", ""}, GameBox::From, "msgpoolrange"},
        {{"X", "0", "6", ""}, GameBox::From, "msgpoolrange"},
        {{"X", "abc", "6", ""}, GameBox::From, "msgpoolrange"},
        {{"X", "0.4", "1", ""}, GameBox::From, "msgpoolrange"},  // stored it would be a pool of 0
        {{"X", "61", "6", ""}, GameBox::From, "msgpoolrange"},
        {{"X", "99999", "6", ""}, GameBox::From, "msgpoolrange"},
        {{"X", "-49", "6", ""}, GameBox::From, "msgpoolrange"},
        {{"X", "61", "0", "9"}, GameBox::From, "msgpoolrange"},  // then the pool
        {{"X", "49", "", ""}, GameBox::Match, "msgmatchrange"},
        {{"X", "49", "0", ""}, GameBox::Match, "msgmatchrange"},
        {{"X", "49", "8", ""}, GameBox::Match, "msgmatchrange"},
        {{"X", "49", "1", ""}, GameBox::Match, "msgmatchrange"},  // fewer than 4 cannot be combined
        {{"X", "49", "3", ""}, GameBox::Match, "msgmatchrange"},
        {{"X", "3", "3", ""}, GameBox::Match, "msgmatchrange"},
        {{"X", "5", "6", ""}, GameBox::Match, "msgmatchrange"},  // a ticket larger than its pool
        {{"X", "49", "-6", "9"}, GameBox::Match, "msgmatchrange"},
        {{"X", "49", "6", "7"}, GameBox::Powerball, "msgbonusrange"},
        {{"X", "49", "6", "-1"}, GameBox::Powerball, "msgbonusrange"},
        {{"X", "49", "6", "x9"}, GameBox::Powerball, "msgbonusrange"},  // not silently stored as 0
        {{"X", "6", "6", "abc"}, GameBox::Powerball, "msgbonusrange"},
        {{"Brazil Mega 60", "60", "6", ""}, std::nullopt, ""},
        {{"X", "60", "7", "6"}, std::nullopt, ""},
        {{"X", "4", "4", "0"}, std::nullopt, ""},
        {{"X", "49", "6", " 2 "}, std::nullopt, ""},
        {{"X", "49", "6", "1st"}, std::nullopt, ""},        // read by its leading value
        {{"X", " 49 balls", "6.4", ""}, std::nullopt, ""},  // boxes read by their leading value
    };
    // The four boxes are joined with '|', so a failure message shows which case failed.
    for (const auto& [boxes, box, messageKey] : cases) {
        const std::string label = boxes.name + "|" + boxes.from + "|" + boxes.match + "|" + boxes.powerball;
        const auto fault = CheckGameInput(boxes);
        // The test stops here when one side is absent, so *box is only read when both sides hold a
        // value.
        ASSERT_EQ(fault.has_value(), box.has_value()) << label;
        if (!fault) continue;
        EXPECT_EQ(fault->box, *box) << label;
        EXPECT_EQ(fault->messageKey, messageKey) << label;
    }
}

// The name loses its outer spaces. "6.5" rounds half to even and gives 6, and a blank powerball
// box reads as 0.
TEST(ReadGameBoxesTest, TrimsTheNameAndReadsTheSizesAsWholeNumbers) {
    const GameDefinition game = ReadGameBoxes({"  Brazil Mega 60 ", "60", "6.5", ""});
    EXPECT_EQ(game.cpname, "Brazil Mega 60");
    EXPECT_EQ(game.from, 60);
    EXPECT_EQ(game.match, 6);  // halves go to the even neighbour
    EXPECT_EQ(game.powerball, 0);
}

// The new game takes the next free cpid. Its country is the leading word of its name, so a
// one-word name such as "Keno" gets an empty country (checked at the end).
TEST(AddGameTest, StoresTheGameWithItsCountryAndANewId) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database);
    auto added = AddGame(*database, ReadGameBoxes({" Brazil Mega 60 ", "60", "6", ""}));
    ASSERT_TRUE(added) << added.error().message;
    EXPECT_EQ(added->cpid, 26);  // after the 25 shipped games
    EXPECT_EQ(added->country, "Brazil");

    auto stored = ReadGame(*database, added->cpid);
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->cpname, "Brazil Mega 60");
    EXPECT_EQ((*stored)->country, "Brazil");
    EXPECT_EQ((std::tuple{(*stored)->from, (*stored)->match, (*stored)->powerball}),
              (std::tuple<short, short, short>{60, 6, 0}));
    // Both Brazil games are listed. "Brazil Mega 60" comes first because ' ' (32) sorts before '-'
    // (45).
    EXPECT_EQ(NamesOf(GamesOfCountry(*database, "Brazil")), (Names{"Brazil Mega 60", "Brazil Mega-Sena"}));
    auto countries = CountryList(*database);
    ASSERT_TRUE(countries);
    // Adding a game to an existing country does not list that country twice.
    EXPECT_EQ(std::count(countries->begin(), countries->end(), "Brazil"), 1);

    auto lone = AddGame(*database, ReadGameBoxes({"Keno", "20", "1", ""}));
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->cpid, 27);
    EXPECT_EQ((*ReadGame(*database, 27))->country, "");
}

// Editing cpid 5 rewrites every column and derives the country again from the new name. Editing
// cpid 999, which does not exist, fails and must not insert a row; the catalogue size before and
// after shows this.
TEST(EditGameTest, RewritesTheRowAndItsCountryOrReportsAMissingGame) {
    testing::TemporaryFolder folder;
    auto database = OpenDrawDatabase(folder.Path());
    ASSERT_TRUE(database);
    auto edited = EditGame(*database, 5, ReadGameBoxes({"Mexico Melate", "56", "6", "1"}));
    ASSERT_TRUE(edited) << edited.error().message;
    auto stored = ReadGame(*database, 5);
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->cpname, "Mexico Melate");
    EXPECT_EQ((*stored)->country, "Mexico");
    EXPECT_EQ((std::tuple{(*stored)->from, (*stored)->match, (*stored)->powerball}),
              (std::tuple<short, short, short>{56, 6, 1}));
    EXPECT_EQ(NamesOf(GamesOfCountry(*database, "Mexico")), (Names{"Mexico Melate"}));

    // The catalogue size taken before the failing edit is the baseline for the check below.
    auto games = ReadCatalogue(*database);
    ASSERT_TRUE(games);
    EXPECT_FALSE(EditGame(*database, 999, ReadGameBoxes({"Ghost Lotto", "49", "6", ""})));
    EXPECT_EQ(ReadCatalogue(*database)->size(), games->size());
}

}  // namespace
}  // namespace tesseron
