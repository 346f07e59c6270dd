/*
 * Validates the number texts of a drawing as blank-separated items. Both checks read items with
 * WholeNumber, so only plain digits of at most four characters count. Signs, decimals and longer
 * zero-padded items are refused.
 */
#include "analysis/core/MainNumbersCheck.h"

#include "common/NumberText.h"

#include <optional>
#include <vector>

namespace tesseron {

namespace {

// A whole number written in digits only (leading zeros allowed); nullopt otherwise.
std::optional<int> WholeNumber(std::string_view item) {
    // Refusing more than four characters keeps value at most 9999 and refuses items such as
    // "00007".
    if (item.empty() || item.size() > 4) return std::nullopt;
    int value = 0;
    for (char character : item) {
        if (character < '0' || character > '9') return std::nullopt;
        value = value * 10 + (character - '0');
    }
    return value;
}

}  // namespace

bool AreValidMainNumbers(std::string_view text, int match, int from) {
    std::vector<int> numbers;
    std::string_view rest = TrimBlanks(text);
    while (!rest.empty()) {
        const auto blank = rest.find(' ');
        const auto number = WholeNumber(rest.substr(0, blank));
        // Fails at the first bad item: not all digits, below 1, above from, or already seen.
        if (!number || *number < 1 || *number > from) return false;
        for (int earlier : numbers) {
            if (earlier == *number) return false;
        }
        numbers.push_back(*number);
        // The remainder is trimmed after each item, so a run of blanks separates items just as one
        // blank does.
        rest = blank == std::string_view::npos ? std::string_view() : TrimBlanks(rest.substr(blank + 1));
    }
    // A match of 0 or less is never valid, even for an empty text.
    return match > 0 && static_cast<int>(numbers.size()) == match;
}

bool IsValidBonusNumber(std::string_view text, int from) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) return true;
    const auto number = WholeNumber(trimmed);
    return number && *number >= 1 && *number <= from;
}

}  // namespace tesseron
