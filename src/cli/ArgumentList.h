#pragma once
// The arguments of one command, taken apart option by option. Each command takes the
// options it knows; whatever is left over is an error the command reports as usage.

#include <optional>
#include <string>
#include <vector>

namespace tesseron::cli {

class ArgumentList {
public:
    explicit ArgumentList(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

    // The value after `name` ("--game 18"), removed from the list; nullopt when absent.
    // A name given without a value is recorded as an error.
    std::optional<std::string> TakeOption(const std::string& name);

    // Whether the option `name`, which takes no value ("--text-label"), was given; removed from the list.
    bool TakeFlag(const std::string& name);

    // The next argument that is not an option, removed from the list.
    std::optional<std::string> TakePositional();

    // True when an option lacked its value or arguments remain that nobody took.
    bool HasLeftovers() const { return missingValue_ || !arguments_.empty(); }
    const std::vector<std::string>& Remaining() const { return arguments_; }

private:
    std::vector<std::string> arguments_;
    bool missingValue_ = false;
};

// "1 2 3", "1,2,3" or "1, 2 ,3": whole numbers separated by blanks or commas.
// nullopt when an item is not a whole number.
std::optional<std::vector<int>> ParseNumberList(const std::string& text);

// A whole decimal number and nothing else; nullopt otherwise.
std::optional<long> ParseWholeNumber(const std::string& text);

// The same within lowest..highest: a value outside is bad input, never cut to fit a type.
std::optional<long> ParseNumberInRange(const std::string& text, long lowest, long highest);

// The largest game id: ids are 32-bit.
inline constexpr long kLargestGameId = 2147483647;
// The largest count of drawings an option asks for (--last).
inline constexpr long kLargestCount = 2147483647;

}  // namespace tesseron::cli
