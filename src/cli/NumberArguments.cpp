/*
 * Turns command-line text into checked numbers. ParseNumberArgument wraps ParseNumberInRange and
 * adds one error line naming the option and its range. CheckPoolNumbers holds a list to a game's
 * pool and reports only the first number that fails.
 */
#include "cli/NumberArguments.h"

#include "cli/ArgumentList.h"

#include <ostream>
#include <set>

namespace tesseron::cli {

std::optional<long> ParseNumberArgument(CommandContext& context, std::string_view option, const std::string& text,
                                        long lowest, long highest) {
    const auto value = ParseNumberInRange(text, lowest, highest);
    if (!value) {
        context.err << "tesseron-cli: " << option << " takes a whole number from " << lowest << " to " << highest
                    << ", not \"" << text << "\"\n";
    }
    return value;
}

bool CheckPoolNumbers(CommandContext& context, const std::vector<int>& numbers, const LotteryGame& game,
                      std::string_view what, long lowest, bool refuseRepeats) {
    std::set<int> seen;
    for (const int number : numbers) {
        // The pool's top is game.from. With lowest 1 and from 49, the list 3 50 stops at 50, and
        // nothing after it is checked.
        if (number < lowest || number > game.from) {
            context.err << "tesseron-cli: " << what << ' ' << number << " is outside the pool " << lowest << ".."
                        << game.from << " of game " << game.cpid << '\n';
            return false;
        }
        // Because of the &&, numbers go into `seen` only when repeats are refused.
        if (refuseRepeats && !seen.insert(number).second) {
            context.err << "tesseron-cli: " << what << ' ' << number << " is given twice\n";
            return false;
        }
    }
    return true;
}

}  // namespace tesseron::cli
