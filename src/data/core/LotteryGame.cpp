/*
 * Derives a game's country from its name: "USA Powerball" gives "USA", and a name without a blank
 * gives an empty country.
 */
#include "data/core/LotteryGame.h"

#include "common/NumberText.h"

namespace tesseron {

std::string CountryWord(std::string_view cpname) {
    const std::string_view trimmed = TrimBlanks(cpname);
    const auto blank = trimmed.find(' ');
    if (blank == std::string_view::npos) return {};
    return std::string(trimmed.substr(0, blank));
}

}  // namespace tesseron
