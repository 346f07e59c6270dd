#pragma once
// The numbers a command takes from its arguments, checked in one place: an option's value
// within its range (never cut to fit a type: 4294967297 is not 1), and numbers that must lie
// in a game's pool. Each failure is one line on standard error naming the value as typed.

#include "cli/CommandContext.h"
#include "data/core/LotteryGame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron::cli {

// The value of `option` as a whole number from lowest to highest; nullopt after
// "tesseron-cli: --low takes a whole number from 0 to 64, not "4294967297"".
std::optional<long> ParseNumberArgument(CommandContext& context, std::string_view option, const std::string& text,
                                        long lowest, long highest);

// True when every number lies in lowest..game.from (lowest is 1, or 0 where 0 stands for an
// empty box) and, with `refuseRepeats`, none is given twice; otherwise false after
// "tesseron-cli: WHAT N is outside the pool 1..F of game G" (or "... is given twice").
bool CheckPoolNumbers(CommandContext& context, const std::vector<int>& numbers, const LotteryGame& game,
                      std::string_view what, long lowest = 1, bool refuseRepeats = false);

}  // namespace tesseron::cli
