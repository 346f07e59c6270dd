#pragma once
// Where a game's update script comes from and under which name it is kept in "inc/".
// Most games are fetched from the update server's "/kaijiang/" folder under their file
// name; the paths of games 1 and 6 to 10 are held only scrambled and joined to the same
// server, so that a club that serves every file from its own server serves these too.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesseron {

// The k of the stored update paths; the wheeling-matrix files have their own.
inline constexpr int kUpdatePathShift = 11;

// The file name in "inc/": the table of known games, else "zq" + cpid + ".sql".
std::string UpdateFileName(std::int32_t cpid);

// The game's path as the program holds it, scrambled with kUpdatePathShift; empty for a game
// whose path is "/kaijiang/" + its file name in plain text.
std::string_view StoredUpdatePath(std::int32_t cpid);

// server (without a trailing "/") + the game's path on it.
std::string UpdateAddress(std::string_view server, std::int32_t cpid);

}  // namespace tesseron
