#include "data/core/DrawDatabase.h"

#include "data/core/ShippedCatalogue.h"
#include "data/core/ShippedHistory.h"
#include "data/core/StoreCreation.h"

namespace tesseron {

namespace {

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
)sql";

DbResult<void> FillNewDrawDatabase(const Database& database) {
    if (auto created = database.ExecuteScript(kSchema); !created) return created;
    for (const ShippedGame& game : ShippedCatalogue()) {
        auto inserted = database.Execute(
            "INSERT INTO FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {std::int64_t{game.cpid}, std::string(game.cpname), CountryWord(game.cpname),
             std::int64_t{game.from}, std::int64_t{game.match}, std::int64_t{game.powerball}});
        if (!inserted) return std::unexpected(inserted.error());
    }
    return FillShippedHistory(database);
}

}  // namespace

LotteryGame GameOfRow(const RecordSet& rows) {
    LotteryGame game;
    game.cpid = static_cast<std::int32_t>(rows.Number("cpid"));
    game.cpname = rows.Text("cpname");
    game.country = rows.Text("country");
    game.from = static_cast<std::int16_t>(rows.Number("from"));
    game.match = static_cast<std::int16_t>(rows.Number("match"));
    game.powerball = static_cast<std::int16_t>(rows.Number("powerball"));
    return game;
}

std::filesystem::path DrawDatabasePath(const std::filesystem::path& programFolder) {
    return programFolder / "inc" / "scute.dll";
}

DbResult<Database> OpenDrawDatabase(const std::filesystem::path& programFolder) {
    return OpenOrCreateStore(DrawDatabasePath(programFolder), kDrawDatabasePassword, FillNewDrawDatabase);
}

DbResult<std::vector<LotteryGame>> ReadCatalogue(const Database& database) {
    auto rows = database.Query("SELECT * FROM FL_leixing ORDER BY cpid");
    if (!rows) return std::unexpected(rows.error());
    std::vector<LotteryGame> games;
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) games.push_back(GameOfRow(*rows));
    return games;
}

DbResult<std::optional<LotteryGame>> ReadGame(const Database& database, std::int32_t cpid) {
    auto rows = database.Query("SELECT * FROM FL_leixing WHERE cpid = ?", {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    if (rows->IsEmpty()) return std::optional<LotteryGame>();
    rows->MoveFirst();
    return std::optional<LotteryGame>(GameOfRow(*rows));
}

DbResult<void> LotteryGames(const Database& database, CurrentGame& game) {
    auto found = ReadGame(database, game.cpid);
    if (!found) return std::unexpected(found.error());
    if (!*found) return {};
    const LotteryGame& row = **found;
    game.cpname = row.cpname;
    game.from = row.from;
    game.match = row.match;
    game.powerball = row.powerball;
    return {};
}

}  // namespace tesseron
