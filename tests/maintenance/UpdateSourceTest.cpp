// Per-game update file names and addresses, and the update server setting.

#include "common/ShiftUnscramble.h"
#include "maintenance/core/UpdateSettings.h"
#include "maintenance/core/UpdateSource.h"

#include "MaintenanceFixture.h"

#include <vector>

namespace tesseron {
namespace {

// Each game id must map to its own update file name. The ids 2, 3, 4, 24 and 32767 have no name in
// the table and get "zq" plus the id, so 24 gives "zq24.sql".
TEST(UpdateSourceTest, FileNamesAndAddressesFollowTheGameTable) {
    const struct {
        std::int32_t cpid;
        const char* fileName;
    } cases[] = {{1, "brazil60.sql"},     {5, "usa365.sql"},
                 {6, "south_frican.sql"}, {7, "taiwan4961.sql"},
                 {8, "croatia39.sql"},    {9, "usa5951.sql"},
                 {10, "usa536.sql"},      {11, "usa4441.sql"},
                 {12, "taiwanweili.sql"}, {13, "taiwandaletou.sql"},
                 {14, "pcso496.sql"},     {15, "ausuper7.sql"},
                 {16, "aupowerball.sql"}, {17, "autatts.sql"},
                 {18, "ca649.sql"},       {19, "casuper7.sql"},
                 {20, "caon49.sql"},      {21, "uaemega5651.sql"},
                 {22, "croatia645.sql"},  {23, "southpb.sql"},
                 {2, "zq2.sql"},          {3, "zq3.sql"},
                 {4, "zq4.sql"},          {24, "zq24.sql"},
                 {32767, "zq32767.sql"}};
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the game id to every failure message, so a wrong entry names its game.
        SCOPED_TRACE(c.cpid);
        EXPECT_EQ(UpdateFileName(c.cpid), c.fileName);
        // Every address ends in the file's own name: the downloader saves it under that name.
        EXPECT_EQ(UpdateAddress("http://127.0.0.1:8080/", c.cpid),
                  std::string("http://127.0.0.1:8080/kaijiang/") + c.fileName);
    }
}

TEST(UpdateSourceTest, TheScrambledPathsAreNotInTheProgramInPlainText) {
    // The paths of games 1 and 6 to 10 as the program holds them: no part of the plain path
    // can be found in them, and they unscramble to the game's folder and file name.
    std::vector<std::int32_t> scrambledGames;
    // Games 1 to 24 are scanned. A game whose path is not held scrambled has an empty
    // StoredUpdatePath and is skipped, so only scrambled games are collected and checked.
    for (std::int32_t cpid = 1; cpid <= 24; ++cpid) {
        SCOPED_TRACE(cpid);
        const std::string_view stored = StoredUpdatePath(cpid);
        if (stored.empty()) continue;
        scrambledGames.push_back(cpid);
        const std::string fileName = UpdateFileName(cpid);
        // The stem is the name up to its first dot. Its first four characters, for example "braz"
        // for game 1, must not appear in the stored form.
        const std::string stem = fileName.substr(0, fileName.find('.'));
        EXPECT_EQ(stored.find("kaijiang"), std::string_view::npos);
        EXPECT_EQ(stored.find(stem.substr(0, 4)), std::string_view::npos);
        EXPECT_EQ(stored.find(".sql"), std::string_view::npos);
        // Unscrambling with kUpdatePathShift must give "/kaijiang/" plus the same name
        // UpdateFileName returns, so the stored form and the name table agree.
        EXPECT_EQ(ShiftUnscramble(stored, kUpdatePathShift), "/kaijiang/" + fileName);
    }
    // Exactly games 1 and 6 to 10 must be stored scrambled. A game that gains or loses a scrambled
    // path fails here.
    EXPECT_EQ(scrambledGames, (std::vector<std::int32_t>{1, 6, 7, 8, 9, 10}));
}

// A missing section, an empty value, or the key only under another section all fall back to
// kDefaultUpdateServer. Section and key match in any case. Spaces and CRLF are trimmed, a trailing
// slash is dropped, a semicolon inside a value is kept, and the first server line wins over a
// later one.
TEST(UpdateSourceTest, TheServerSettingFallsBackToThePlaceholder) {
    const struct {
        const char* ini;
        const char* server;
    } cases[] = {
        {"", kDefaultUpdateServer.data()},
        {"[update]\n", kDefaultUpdateServer.data()},
        {"[update]\nserver=\n", kDefaultUpdateServer.data()},
        {"[other]\nserver=http://x\n", kDefaultUpdateServer.data()},
        {"[update]\nserver=http://club.example.net/lotto/\n", "http://club.example.net/lotto"},
        {"[UPDATE]\r\nServer = https://a.example.net:8443 \r\n", "https://a.example.net:8443"},
        {"; comment\n[update]\nserver=http://a/?x=1;y=2\nserver=http://second\n", "http://a/?x=1;y=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        EXPECT_EQ(UpdateServerFromText(c.ini), c.server);
    }
    testing::TemporaryFolder folder;
    // With no update.ini in the folder the default is used; once the file is written, its server
    // is read with the trailing slash dropped.
    EXPECT_EQ(LoadUpdateServer(folder.Path()), kDefaultUpdateServer);
    testing::WriteBytes(folder.Path() / "update.ini", "[update]\r\nserver=http://127.0.0.1:9/\r\n");
    EXPECT_EQ(LoadUpdateServer(folder.Path()), "http://127.0.0.1:9");
}

}  // namespace
}  // namespace tesseron
