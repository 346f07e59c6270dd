/*
 * Implements the option-by-option argument list and the number parsers the commands share. Each
 * Take call searches the whole remaining list, so options may come in any order, and it removes
 * what it consumes. This leaves HasLeftovers to report whatever no command took.
 * ParseNumberInRange and ParseNumberList both rest on ParseWholeNumber.
 */
#include "cli/ArgumentList.h"

#include <charconv>

namespace tesseron::cli {

// Only the first occurrence is taken, so a repeated option stays behind as a leftover. A name in
// the last place is removed and missingValue_ is set. Its nullopt then still makes HasLeftovers
// true.
std::optional<std::string> ArgumentList::TakeOption(const std::string& name) {
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        if (arguments_[i] != name) continue;
        if (i + 1 >= arguments_.size()) {
            missingValue_ = true;
            arguments_.erase(arguments_.begin() + static_cast<long>(i));
            return std::nullopt;
        }
        std::string value = arguments_[i + 1];
        // The value after the name is taken whatever it is, even text starting with "--".
        arguments_.erase(arguments_.begin() + static_cast<long>(i), arguments_.begin() + static_cast<long>(i) + 2);
        return value;
    }
    return std::nullopt;
}

bool ArgumentList::TakeFlag(const std::string& name) {
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        if (arguments_[i] != name) continue;
        arguments_.erase(arguments_.begin() + static_cast<long>(i));
        return true;
    }
    return false;
}

// An argument starting with "--" is skipped together with the one after it, as if every option
// took a value. For ["--game", "18", "ticket.txt"] the result is "ticket.txt".
std::optional<std::string> ArgumentList::TakePositional() {
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        if (arguments_[i].rfind("--", 0) == 0) {
            ++i;  // skip the option's value as well
            continue;
        }
        std::string value = arguments_[i];
        arguments_.erase(arguments_.begin() + static_cast<long>(i));
        return value;
    }
    return std::nullopt;
}

std::optional<long> ParseWholeNumber(const std::string& text) {
    long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars accepts a leading minus but no plus or blanks. The end != last test refuses
    // "12abc", and a value beyond long's range fails with result_out_of_range.
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

std::optional<long> ParseNumberInRange(const std::string& text, long lowest, long highest) {
    const auto value = ParseWholeNumber(text);
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseNumberList(const std::string& text) {
    std::vector<int> numbers;
    std::string item;
    auto flush = [&]() -> bool {
        if (item.empty()) return true;
        const auto value = ParseWholeNumber(item);
        item.clear();
        // Empty items from repeated separators ("1,,2" or "1 , 2") are skipped. Each item must fit
        // in 16 bits.
        if (!value || *value < -32768 || *value > 32767) return false;
        numbers.push_back(static_cast<int>(*value));
        return true;
    };
    for (char character : text) {
        if (character == ' ' || character == ',' || character == '\t') {
            if (!flush()) return std::nullopt;
        } else {
            item.push_back(character);
        }
    }
    if (!flush()) return std::nullopt;
    return numbers;
}

}  // namespace tesseron::cli
