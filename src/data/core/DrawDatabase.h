#pragma once
// The drawing database "inc/scute.dll": the game catalogue FL_leixing and the drawing
// history FL_Issue. Created with the shipped catalogue when it is missing.

#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tesseron {

inline constexpr std::string_view kDrawDatabasePassword = "qrk# m&T! ~PW";

std::filesystem::path DrawDatabasePath(const std::filesystem::path& programFolder);

// Opens the store of the program folder, creating it first when the file is missing.
// An existing file that cannot be opened (wrong key, damaged) is reported, never replaced.
DbResult<Database> OpenDrawDatabase(const std::filesystem::path& programFolder);

// The game of the current row of a "select * from FL_leixing" result.
LotteryGame GameOfRow(const RecordSet& rows);

// Every game ordered by id.
DbResult<std::vector<LotteryGame>> ReadCatalogue(const Database& database);

// The game with this id; nullopt when there is none.
DbResult<std::optional<LotteryGame>> ReadGame(const Database& database, std::int32_t cpid);

// Loads the row of game.cpid into the other fields of `game`. When there is no such row
// the fields stay as they were, so the previous game's sizes and name remain.
DbResult<void> LotteryGames(const Database& database, CurrentGame& game);

}  // namespace tesseron
