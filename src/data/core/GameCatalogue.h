#pragma once
// The catalogue as the game picker and the game editors see it: the country list, the games
// listed for one of its entries, the check of what the player typed into an editor, and the
// writes that add a game or change one.

#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

// The first entry of the country list; it lists every game.
inline constexpr std::string_view kAllCountries = "ALL";

// The sizes the rest of the program can handle: the pad has 60 boxes, the drawing panels
// show 7 numbers, the bonus frame has 6 boxes.
inline constexpr int kLargestPool = 60;
// The combination, wheel and prize code is built for four to seven numbers a ticket.
inline constexpr int kSmallestTicket = 4;
inline constexpr int kLargestTicket = 7;
inline constexpr int kMostBonusNumbers = 6;

// "ALL", then every country once, A to Z with letter case ignored (a user looks a name up
// in alphabetical order; the list once ran Z to A). Entries count as the same country only when they are equal
// letter case included. Games without a country word appear under "ALL" only, so no empty
// entry is listed.
DbResult<std::vector<std::string>> CountryList(const Database& database);

// The games listed for an entry of the country list, by name A to Z. "ALL"
// lists every game; another entry lists the games whose country contains it anywhere,
// letter case ignored ("US" also lists the games of "USA").
// Rows refused by GameOfRow are left out and told in `refused` when given.
DbResult<std::vector<LotteryGame>> GamesOfCountry(const Database& database, std::string_view entry,
                                                  std::vector<std::string>* refused = nullptr);

// The texts of the editor's four boxes: Text1 to Text4.
struct GameBoxes {
    std::string name;
    std::string from;
    std::string match;
    std::string powerball;
};

// What the boxes store: the trimmed name and the numeric reading of the three sizes (an
// empty box reads 0; fractions round to whole numbers, as the whole-number columns keep them).
struct GameDefinition {
    std::string cpname;
    std::int16_t from = 0;
    std::int16_t match = 0;
    std::int16_t powerball = 0;
};

GameDefinition ReadGameBoxes(const GameBoxes& boxes);

enum class GameBox { Name, From, Match, Powerball };

struct GameInputFault {
    GameBox box;
    // The message to show; empty when putting the focus on the box says enough.
    std::string messageKey;
};

// The first box at fault, in the order name, pool size, ticket size, bonus count; nothing
// when the game may be stored. The limits keep every stored game usable: a pool above 60 would
// overflow the pad, a ticket larger than its pool could never be filled, and a ticket of
// fewer than 4 numbers would get combinations the full combination cannot produce. A bonus
// box that holds text without a leading number is refused rather than stored as 0.
std::optional<GameInputFault> CheckGameInput(const GameBoxes& boxes);

// Whether the combination, wheel and prize commands can serve a game of this ticket size.
constexpr bool ServesTicketSize(int match) { return match >= kSmallestTicket && match <= kLargestTicket; }

// Stores a new game (its country is the country word of its name); the row as stored,
// with the id the database gave it.
DbResult<LotteryGame> AddGame(const Database& database, const GameDefinition& game);

// Rewrites the game with this id; an error when there is no such game.
DbResult<LotteryGame> EditGame(const Database& database, std::int32_t cpid, const GameDefinition& game);

}  // namespace tesseron
