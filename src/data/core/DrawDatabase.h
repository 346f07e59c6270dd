#pragma once
// The drawing database "inc/scute.dll": the game catalogue FL_leixing and the drawing
// history FL_Issue. Created with the shipped catalogue when it is missing.

#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesseron {

inline constexpr std::string_view kDrawDatabasePassword = "qrk# m&T! ~PW";

std::filesystem::path DrawDatabasePath(const std::filesystem::path& programFolder);

// Opens the store of the program folder, creating it first when the file is missing.
// An existing file that cannot be opened (wrong key, damaged) is reported, never replaced.
DbResult<Database> OpenDrawDatabase(const std::filesystem::path& programFolder);

// The game of the current row of a "select * from FL_leixing" result. A hand-edited row whose
// id or sizes lie outside what the program can handle (an id beyond 32 bits, a pool outside
// 1..60, a ticket outside 1..7 or larger than its pool, more than 6 bonus numbers) is refused
// with a text naming the row, the column and the value.
std::expected<LotteryGame, std::string> GameOfRow(const RecordSet& rows);

// The games of every row of a FL_leixing result, refused rows left out (and told in `refused`).
std::vector<LotteryGame> GamesOfRows(RecordSet& rows, std::vector<std::string>* refused);

// Every game ordered by id. Refused rows are left out; their texts go to `refused` when given.
DbResult<std::vector<LotteryGame>> ReadCatalogue(const Database& database, std::vector<std::string>* refused = nullptr);

// The game with this id; nullopt when there is none, an error when its row is refused.
DbResult<std::optional<LotteryGame>> ReadGame(const Database& database, std::int32_t cpid);

// Loads the row of game.cpid into the other fields of `game`. When there is no such row
// the fields stay as they were, so the previous game's sizes and name remain.
DbResult<void> LotteryGames(const Database& database, CurrentGame& game);

}  // namespace tesseron
