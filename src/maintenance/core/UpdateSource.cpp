/*
 * Maps a game's cpid to the name of its update file and to the address it is fetched from, using a
 * fixed table of known games. Lookup is a linear scan. A cpid missing from the table is named "zq"
 * + cpid + ".sql". UpdateAddress strips trailing slashes from the server and appends either the
 * table's scrambled path, unscrambled with kUpdatePathShift, or "/kaijiang/" plus the file name.
 * StoredUpdatePath exposes the scrambled form as held.
 */
#include "maintenance/core/UpdateSource.h"

#include "common/ShiftUnscramble.h"

#include <array>

namespace tesseron {

namespace {

// One table row. A non-empty scrambledPath replaces the "/kaijiang/" path built from fileName.
struct KnownGame {
    std::int32_t cpid;
    std::string_view fileName;
    std::string_view scrambledPath;  // empty: "/kaijiang/" + file name in plain text
};

// Twenty rows with distinct cpids, so Find never has to choose between matches.
constexpr std::array<KnownGame, 20> kKnownGames{{
    {1, "brazil60.sql", "\x3a\x76\x6c\x74\x75\x74\x6c\x79\x72\x3a\x6d\x7d\x6c\x85\x74\x77\x41\x3b\x39\x7e\x7c\x77"},
    {5, "usa365.sql", ""},
    {6, "south_frican.sql",
     "\x3a\x76\x6c\x74\x75\x74\x6c\x79\x72\x3a\x7e\x7a\x80\x7f\x73\x6a\x71\x7d\x74\x6e\x6c\x79\x39\x7e\x7c\x77"},
    {7, "taiwan4961.sql",
     "\x3a\x76\x6c\x74\x75\x74\x6c\x79\x72\x3a\x7f\x6c\x74\x82\x6c\x79\x3f\x44\x41\x3c\x39\x7e\x7c\x77"},
    {8, "croatia39.sql",
     "\x3a\x76\x6c\x74\x75\x74\x6c\x79\x72\x3a\x6e\x7d\x7a\x6c\x7f\x74\x6c\x3e\x44\x39\x7e\x7c\x77"},
    {9, "usa5951.sql", "\x3a\x76\x6c\x74\x75\x74\x6c\x79\x72\x3a\x80\x7e\x6c\x40\x44\x40\x3c\x39\x7e\x7c\x77"},
    {10, "usa536.sql", "\x3a\x76\x6c\x74\x75\x74\x6c\x79\x72\x3a\x80\x7e\x6c\x40\x3e\x41\x39\x7e\x7c\x77"},
    {11, "usa4441.sql", ""},
    {12, "taiwanweili.sql", ""},
    {13, "taiwandaletou.sql", ""},
    {14, "pcso496.sql", ""},
    {15, "ausuper7.sql", ""},
    {16, "aupowerball.sql", ""},
    {17, "autatts.sql", ""},
    {18, "ca649.sql", ""},
    {19, "casuper7.sql", ""},
    {20, "caon49.sql", ""},
    {21, "uaemega5651.sql", ""},
    {22, "croatia645.sql", ""},
    {23, "southpb.sql", ""},
}};

// Returns the row for cpid, or nullptr when the table has none.
const KnownGame* Find(std::int32_t cpid) {
    for (const KnownGame& game : kKnownGames) {
        if (game.cpid == cpid) return &game;
    }
    return nullptr;
}

}  // namespace

std::string_view StoredUpdatePath(std::int32_t cpid) {
    const KnownGame* game = Find(cpid);
    return game != nullptr ? game->scrambledPath : std::string_view();
}

std::string UpdateFileName(std::int32_t cpid) {
    if (const KnownGame* game = Find(cpid)) return std::string(game->fileName);
    // For example, cpid 42 gives "zq42.sql".
    return "zq" + std::to_string(cpid) + ".sql";
}

std::string UpdateAddress(std::string_view server, std::int32_t cpid) {
    while (server.ends_with('/')) server.remove_suffix(1);
    const KnownGame* game = Find(cpid);
    // A known game with an empty scrambled path takes the plain branch below, like an unknown
    // game.
    if (game != nullptr && !game->scrambledPath.empty()) {
        return std::string(server) + ShiftUnscramble(game->scrambledPath, kUpdatePathShift);
    }
    return std::string(server) + "/kaijiang/" + UpdateFileName(cpid);
}

}  // namespace tesseron
