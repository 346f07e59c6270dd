/*
 * Converts between the number texts of the wheel maker's windows and lists of integers.
 * ParseTypedNumbers reads what a player types and stops at the first bad item. NumbersText and
 * NumberedTicketLines write the two-digit forms, TicketsFromText reads such lines back, and
 * NumbersOfTickets gathers the distinct numbers they hold.
 */
#include "combos/core/WheelTicketText.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cctype>

namespace tesseron {

namespace {
// Tabs and line ends separate items too, so numbers pasted one per line are read as well.
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::expected<std::vector<int>, std::string> ParseTypedNumbers(std::string_view text) {
    std::vector<int> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        // Only trailing separators leave nothing to read; an empty or all-separator text gives an
        // empty list.
        if (end == at) break;
        const std::string_view item = text.substr(at, end - at);
        // Digits only, so "7a" or "-3" is named instead of read as 7 or dropped.
        const bool digits = item.size() <= 3 && std::all_of(item.begin(), item.end(), [](char c) {
                                return std::isdigit(static_cast<unsigned char>(c)) != 0;
                            });
        // A non-digit item reads as 0, which the range check then rejects.
        const int value = digits ? std::stoi(std::string(item)) : 0;
        if (value < 1 || value > kLargestTypedNumber) return std::unexpected(std::string(item));
        numbers.push_back(value);
        at = end;
    }
    return numbers;
}

std::string NumbersText(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

std::vector<std::string> NumberedTicketLines(const std::vector<std::vector<int>>& tickets) {
    std::vector<std::string> lines;
    lines.reserve(tickets.size());
    for (std::size_t index = 0; index < tickets.size(); ++index) {
        lines.push_back("(" + std::to_string(index + 1) + ") " + NumbersText(tickets[index]));
    }
    return lines;
}

std::vector<std::vector<int>> TicketsFromText(std::string_view text) {
    std::vector<std::vector<int>> tickets;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text = lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::size_t close = line.find(')'); close != std::string_view::npos) line.remove_prefix(close + 1);
        if (const std::size_t plus = line.find('+'); plus != std::string_view::npos) line = line.substr(0, plus);
        std::vector<int> ticket;
        std::size_t at = 0;
        while (at < line.size()) {
            // Splitting at single blanks and skipping empty items allows runs of blanks; a tab is
            // not a separator here.
            std::size_t end = line.find(' ', at);
            if (end == std::string_view::npos) end = line.size();
            if (end > at) ticket.push_back(LeadingInt16(line.substr(at, end - at)));
            at = end + 1;
        }
        // A line with no items, such as "(4)" alone, adds no ticket, so the numbering written in
        // the text is not kept.
        if (!ticket.empty()) tickets.push_back(std::move(ticket));
    }
    return tickets;
}

std::vector<int> NumbersOfTickets(const std::vector<std::vector<int>>& tickets) {
    std::vector<int> numbers;
    for (const auto& ticket : tickets) numbers.insert(numbers.end(), ticket.begin(), ticket.end());
    // Sorting and then std::unique leaves each number once: {{3, 7}, {7, 1}} gives 1, 3, 7.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace tesseron
