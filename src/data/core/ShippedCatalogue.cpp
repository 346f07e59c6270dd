/*
 * Holds the built-in game list in a static constexpr array, so the returned span stays valid for
 * the whole run and needs no allocation.
 */
#include "data/core/ShippedCatalogue.h"

#include <array>

namespace tesseron {

std::span<const ShippedGame> ShippedCatalogue() {
    // Ids run from 1 to 25 in order. Each entry keeps CheckGameInput's limits: a pool of at most
    // 60, a ticket of 4 to 7 that is not larger than the pool, and at most 6 bonus numbers. Ids 2,
    // 9 and 18 receive histories from FillShippedHistory.
    static constexpr std::array<ShippedGame, 25> games{{
        {1, "Brazil Mega-Sena", 60, 6, 0},
        {2, "Canada Lotto Max", 50, 7, 1},
        {3, "UK Lotto", 59, 6, 1},
        {4, "HongKong Mark Six", 49, 6, 1},
        {5, "USA Cash 5", 36, 5, 0},
        {6, "SouthAfrica Lotto", 52, 6, 1},
        {7, "Taiwan Lotto 6/49", 49, 6, 1},
        {8, "Croatia Loto 7/39", 39, 7, 1},
        {9, "USA Powerball", 59, 5, 1},
        {10, "USA Lotto 6/53", 53, 6, 0},
        {11, "USA Lucky 4/44", 44, 4, 1},
        {12, "Taiwan Super Lotto", 38, 6, 1},
        {13, "Taiwan Big Lotto", 49, 6, 1},
        {14, "Philippines Lotto 6/49", 49, 6, 0},
        {15, "Australia Oz Lotto", 45, 7, 2},
        {16, "Australia Powerball", 35, 7, 1},
        {17, "Australia Saturday Lotto", 45, 6, 2},
        {18, "Canada Lotto 6/49", 49, 6, 1},
        {19, "Canada Super 7", 47, 7, 1},
        {20, "Canada Ontario 49", 49, 6, 1},
        {21, "USA Mega Millions", 56, 5, 1},
        {22, "Croatia Loto 6/45", 45, 6, 1},
        {23, "SouthAfrica Powerball", 50, 5, 1},
        {24, "Poland Lotto", 49, 6, 0},
        {25, "Europe EuroMillions", 50, 5, 2},
    }};
    return games;
}

}  // namespace tesseron
