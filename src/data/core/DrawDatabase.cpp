/*
 * Creates, opens and reads the drawing store. A new store gets the schema, the shipped catalogue
 * and the shipped history. Every open adds the newest-first index when the store lacks it.
 * Catalogue rows are turned into LotteryGame values only after each id and size has been checked
 * against what the program can hold. A row that fails the checks is left out of a list, or
 * reported as an error when a single game is asked for.
 */
#include "data/core/DrawDatabase.h"

#include "data/core/GameCatalogue.h"
#include "data/core/ShippedCatalogue.h"
#include "data/core/ShippedHistory.h"
#include "data/core/StoreCreation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tesseron {

namespace {

// "from" and "match" are quoted because both are SQL keywords. The second index orders labels by
// the DRAWORDER collation, so it can only be built and used on a connection that has that
// collation.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE FL_leixing (
  cpid INTEGER PRIMARY KEY AUTOINCREMENT,
  cpname TEXT,
  country TEXT,
  "from" INTEGER,
  "match" INTEGER,
  powerball INTEGER
);
CREATE TABLE FL_Issue (
  cpid INTEGER,
  lotissue TEXT,
  result TEXT,
  result2 TEXT,
  result3 TEXT
);
CREATE INDEX FL_Issue_game_label ON FL_Issue (cpid, lotissue);
CREATE INDEX FL_Issue_game_order ON FL_Issue (cpid, lotissue COLLATE DRAWORDER);
)sql";

// The index every newest-first read walks, so that showing one drawing reads one row. Stores
// made before it existed (and restored backups of them) get it on their first open.
DbResult<void> EnsureDrawingOrderIndex(const Database& database) {
    // Looking the index up first means a store that already has it gets only a read, not a schema
    // statement.
    auto found = database.Query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'FL_Issue_game_order'");
    if (!found) return std::unexpected(found.error());
    if (!found->IsEmpty()) return {};
    return database.ExecuteScript(
        "CREATE INDEX IF NOT EXISTS FL_Issue_game_order ON FL_Issue (cpid, lotissue COLLATE DRAWORDER);");
}

DbResult<void> FillNewDrawDatabase(const Database& database) {
    // A failed schema script is returned as it is, and no catalogue rows are written after it.
    if (auto created = database.ExecuteScript(kSchema); !created) return created;
    for (const ShippedGame& game : ShippedCatalogue()) {
        // Each game keeps its shipped cpid, so ids stay the same from store to store. The country
        // column comes from CountryWord of the game's name.
        auto inserted = database.Execute(
            "INSERT INTO FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {std::int64_t{game.cpid}, std::string(game.cpname), CountryWord(game.cpname), std::int64_t{game.from},
             std::int64_t{game.match}, std::int64_t{game.powerball}});
        // The first failed insert ends the fill with its error, and the shipped history is not
        // written.
        if (!inserted) return std::unexpected(inserted.error());
    }
    return FillShippedHistory(database);
}

}  // namespace

std::expected<LotteryGame, std::string> GameOfRow(const RecordSet& rows) {
    const std::string cpidText = rows.Text("cpid");
    auto refuse = [&](std::string_view column, std::string_view limits) {
        return std::unexpected("game row " + cpidText + " (" + rows.Text("cpname") + "): " + std::string(column) +
                               " = " + rows.Text(column) + " is outside " + std::string(limits));
    };
    // Values are compared as doubles before any conversion: converting 70000 to 16 bits
    // is not defined, and the program could not use such a game anyway.
    auto whole = [&](std::string_view column, double lowest, double highest) -> std::optional<double> {
        // nearbyint rounds under the current rounding mode. With the default mode a stored 6.4
        // becomes 6 and 2.5 becomes 2.
        const double value = std::nearbyint(rows.Number(column));
        if (!std::isfinite(value) || value < lowest || value > highest) return std::nullopt;
        return value;
    };
    const auto cpid = whole("cpid", 1, std::numeric_limits<std::int32_t>::max());
    if (!cpid) return refuse("cpid", "1..2147483647");
    // The pool is checked first because its value is the upper bound for match.
    const auto from = whole("from", 1, kLargestPool);
    if (!from) return refuse("from", "1..60");
    // For a pool of 49, match may run from 1 to the smaller of kLargestTicket and 49. For a pool
    // of 5, a match of 6 is refused.
    const auto match = whole("match", 1, std::min<double>(kLargestTicket, *from));
    if (!match) return refuse("match", "1..7 and the pool size");
    // Zero is allowed here: a game may have no bonus numbers.
    const auto powerball = whole("powerball", 0, kMostBonusNumbers);
    if (!powerball) return refuse("powerball", "0..6");

    LotteryGame game;
    // These casts only see values the checks above have kept inside the target types' ranges.
    game.cpid = static_cast<std::int32_t>(*cpid);
    game.cpname = rows.Text("cpname");
    game.country = rows.Text("country");
    game.from = static_cast<std::int16_t>(*from);
    game.match = static_cast<std::int16_t>(*match);
    game.powerball = static_cast<std::int16_t>(*powerball);
    return game;
}

std::vector<LotteryGame> GamesOfRows(RecordSet& rows, std::vector<std::string>* refused) {
    std::vector<LotteryGame> games;
    // The cursor is left past the last row, so a caller that walks the result again must move it
    // first.
    for (rows.MoveFirst(); !rows.IsEof(); rows.MoveNext()) {
        auto game = GameOfRow(rows);
        if (game) {
            games.push_back(std::move(*game));
        } else if (refused != nullptr) {
            refused->push_back(std::move(game.error()));
        }
    }
    return games;
}

std::filesystem::path DrawDatabasePath(const std::filesystem::path& programFolder) {
    return programFolder / "inc" / "scute.dll";
}

DbResult<Database> OpenDrawDatabase(const std::filesystem::path& programFolder) {
    auto opened = OpenOrCreateStore(DrawDatabasePath(programFolder), kDrawDatabasePassword, FillNewDrawDatabase,
                                    {"FL_leixing", "FL_Issue"});
    // A failed open comes back unchanged, and the index step is skipped.
    if (!opened) return opened;
    // A store that cannot take the index (read-only media) still answers, only more slowly.
    (void)EnsureDrawingOrderIndex(*opened);
    return opened;
}

DbResult<std::vector<LotteryGame>> ReadCatalogue(const Database& database, std::vector<std::string>* refused) {
    // The result is ordered by cpid, so the games and the refused texts come out in id order.
    auto rows = database.Query("SELECT * FROM FL_leixing ORDER BY cpid");
    if (!rows) return std::unexpected(rows.error());
    return GamesOfRows(*rows, refused);
}

DbResult<std::optional<LotteryGame>> ReadGame(const Database& database, std::int32_t cpid) {
    auto rows = database.Query("SELECT * FROM FL_leixing WHERE cpid = ?", {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    // cpid is the table's primary key, so at most one row can match.
    if (rows->IsEmpty()) return std::optional<LotteryGame>();
    rows->MoveFirst();
    auto game = GameOfRow(*rows);
    // A refused row becomes a DatabaseError holding the refusal text, with busy left false.
    if (!game) return std::unexpected(DatabaseError{game.error()});
    return std::optional<LotteryGame>(std::move(*game));
}

DbResult<void> LotteryGames(const Database& database, CurrentGame& game) {
    auto found = ReadGame(database, game.cpid);
    if (!found) return std::unexpected(found.error());
    // No row for the id is a success that changes nothing.
    if (!*found) return {};
    const LotteryGame& row = **found;
    // Only the name and the three sizes are copied into the current game.
    game.cpname = row.cpname;
    game.from = row.from;
    game.match = row.match;
    game.powerball = row.powerball;
    return {};
}

}  // namespace tesseron
