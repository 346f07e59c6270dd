// The number arguments of the command-line tool ("--numbers", "--game" and the like).

#include "FuzzTarget.h"
#include "cli/ArgumentList.h"

#include <string>

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    const std::string text(AsText(input));
    if (const auto numbers = cli::ParseNumberList(text)) {
        for (const int number : *numbers) {
            if (number < -32768 || number > 32767) FuzzFailure("a list number outside 16 bits");
        }
    }
    if (const auto game = cli::ParseNumberInRange(text, 1, 2147483647)) {
        if (*game < 1 || *game > 2147483647) FuzzFailure("a game id outside its range");
    }
}

}  // namespace tesseron::fuzz
