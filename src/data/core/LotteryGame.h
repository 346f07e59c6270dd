#pragma once
// One game of the catalogue (a row of FL_leixing) and the process-wide current game.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesseron {

struct LotteryGame {
    std::int32_t cpid = 0;
    std::string cpname;
    std::string country;
    std::int16_t from = 0;       // pool size: numbers 1..from
    std::int16_t match = 0;      // main numbers per ticket and per drawing
    std::int16_t powerball = 0;  // bonus numbers per ticket
};

// The game every window works on. cpid 0 means no game.
struct CurrentGame {
    std::int32_t cpid = 0;
    std::string cpname;
    std::int16_t from = 0;
    std::int16_t match = 0;
    std::int16_t powerball = 0;
};

// The text before the first blank of the trimmed name; empty when the name has no blank.
std::string CountryWord(std::string_view cpname);

}  // namespace tesseron
