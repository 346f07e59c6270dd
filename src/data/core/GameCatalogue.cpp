/*
 * Serves the game picker and the game editors over the FL_leixing table. The reads list the
 * distinct countries, and list the games that match a picker entry through a LIKE pattern.
 * ReadGameBoxes turns editor text into numbers, and CheckGameInput judges those same numbers
 * before any write. AddGame or EditGame then store them, deriving the country from the first word
 * of the name, and answer with a row built locally rather than read back.
 */
#include "data/core/GameCatalogue.h"

#include "common/NumberText.h"
#include "common/SmallSorts.h"
#include "data/core/DrawDatabase.h"

namespace tesseron {

namespace {

// An entry is matched as plain text: a "_" or "%" typed into a game's name must not act as
// a wildcard of the LIKE pattern.
std::string EscapedForLike(std::string_view text) {
    // Each \, % and _ gets a backslash in front, which pairs with the query's ESCAPE clause, so
    // "a_b" becomes "a\_b".
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '%' || c == '_') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

LotteryGame StoredGame(std::int32_t cpid, const GameDefinition& game) {
    LotteryGame stored;
    stored.cpid = cpid;
    stored.cpname = game.cpname;
    stored.country = CountryWord(game.cpname);
    stored.from = game.from;
    stored.match = game.match;
    stored.powerball = game.powerball;
    return stored;
}

}  // namespace

DbResult<std::vector<std::string>> CountryList(const Database& database) {
    auto rows = database.Query("SELECT country FROM FL_leixing ORDER BY country COLLATE NOCASE ASC");
    if (!rows) return std::unexpected(rows.error());
    std::vector<std::string> countries;
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        std::string country = rows->Text("country");
        // Rows with an empty country are dropped here; their games are still reached through
        // "ALL".
        if (!country.empty()) countries.push_back(std::move(country));
    }
    // "ALL" is placed first, before every country taken from the table.
    std::vector<std::string> list{std::string(kAllCountries)};
    for (std::string& country : RemoveRepeats(std::span<const std::string>(countries))) {
        list.push_back(std::move(country));
    }
    return list;
}

DbResult<std::vector<LotteryGame>> GamesOfCountry(const Database& database, std::string_view entry,
                                                  std::vector<std::string>* refused) {
    // "ALL" becomes an empty pattern, so LIKE '%%' matches every row. ifnull turns a NULL country
    // into '', so those games match too.
    const std::string_view wanted = entry == kAllCountries ? std::string_view() : entry;
    auto rows = database.Query(
        "SELECT * FROM FL_leixing WHERE ifnull(country, '') LIKE '%' || ? || '%' ESCAPE '\\' "
        "ORDER BY cpname COLLATE NOCASE ASC",
        {EscapedForLike(wanted)});
    if (!rows) return std::unexpected(rows.error());
    return GamesOfRows(*rows, refused);
}

GameDefinition ReadGameBoxes(const GameBoxes& boxes) {
    GameDefinition game;
    game.cpname = std::string(TrimBlanks(boxes.name));
    game.from = LeadingInt16(boxes.from);
    game.match = LeadingInt16(boxes.match);
    game.powerball = LeadingInt16(boxes.powerball);
    return game;
}

namespace {
// An empty bonus box means no bonus numbers; any other text must start with a number, or
// "x9" would silently be stored as 0.
bool BonusBoxReadsAsNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return true;
    // An optional sign and then an optional point may come before the digit. "+3" and ".5" pass,
    // while "x9", "+" and "." do not. A negative value passes here and is refused by the range
    // check instead.
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    if (!text.empty() && text.front() == '.') text.remove_prefix(1);
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}
}  // namespace

std::optional<GameInputFault> CheckGameInput(const GameBoxes& boxes) {
    // The check reads the boxes exactly as they would be stored, so "0.4" is a pool of 0.
    const GameDefinition game = ReadGameBoxes(boxes);
    // The checks run in box order and the first failure wins: a pool of 5 with a ticket of 6
    // faults the Match box.
    if (game.cpname.empty()) return GameInputFault{GameBox::Name, "msgnameempty"};
    if (game.from < 1 || game.from > kLargestPool) return GameInputFault{GameBox::From, "msgpoolrange"};
    if (!ServesTicketSize(game.match) || game.match > game.from) {
        return GameInputFault{GameBox::Match, "msgmatchrange"};
    }
    if (!BonusBoxReadsAsNumber(boxes.powerball) || game.powerball < 0 || game.powerball > kMostBonusNumbers) {
        return GameInputFault{GameBox::Powerball, "msgbonusrange"};
    }
    return std::nullopt;
}

DbResult<LotteryGame> AddGame(const Database& database, const GameDefinition& game) {
    auto inserted =
        database
            .Execute("INSERT INTO FL_leixing (cpname, country, \"from\", \"match\", powerball) VALUES (?, ?, ?, ?, ?)",
                     {game.cpname, CountryWord(game.cpname), std::int64_t{game.from}, std::int64_t{game.match},
                      std::int64_t{game.powerball}});
    if (!inserted) return std::unexpected(inserted.error());
    // LastInsertId is read right after the insert on the same database, which gives the new row's
    // cpid.
    return StoredGame(static_cast<std::int32_t>(database.LastInsertId()), game);
}

DbResult<LotteryGame> EditGame(const Database& database, std::int32_t cpid, const GameDefinition& game) {
    auto updated = database.Execute(
        "UPDATE FL_leixing SET country = ?, cpname = ?, \"from\" = ?, \"match\" = ?, powerball = ? WHERE cpid = ?",
        {CountryWord(game.cpname), game.cpname, std::int64_t{game.from}, std::int64_t{game.match},
         std::int64_t{game.powerball}, std::int64_t{cpid}});
    if (!updated) return std::unexpected(updated.error());
    // The update reports how many rows it changed; zero means no game carries this cpid.
    if (*updated == 0) return std::unexpected(DatabaseError{"no game with id " + std::to_string(cpid)});
    return StoredGame(cpid, game);
}

}  // namespace tesseron
