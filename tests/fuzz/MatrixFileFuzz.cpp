// WheelTable files (inc/*.dat), damaged or made by hand. The first byte of the input picks
// the ticket size and the wheel size, the rest is the file.

#include "FuzzTarget.h"
#include "combos/core/WheelTable.h"

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    const int ticketSize = 6 + (input[0] & 1);
    const int wheelSize = 7 + (input[0] >> 1) % 26;
    const std::string_view text = AsText(input.subspan(1));
    const std::filesystem::path file = InputAsFile(text);

    const auto tickets = ReadWheelTable(file, ticketSize, wheelSize);
    if (!tickets) return;
    std::vector<std::int16_t> numbers;
    for (int number = 1; number <= wheelSize; ++number) numbers.push_back(static_cast<std::int16_t>(number));
    for (const auto& ticket : *tickets) {
        if (static_cast<int>(ticket.size()) != ticketSize) FuzzFailure("a ticket of the wrong size");
        for (const int position : ticket) {
            if (position < 1 || position > wheelSize) FuzzFailure("a position outside the wheel");
        }
    }
    const auto lines = WheelTicketLines(*tickets, numbers);
    if (lines.size() != tickets->size()) FuzzFailure("one line per ticket");
}

}  // namespace tesseron::fuzz
