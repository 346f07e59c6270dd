#include "combos/core/WheelHandOver.h"

#include "common/NumberText.h"

#include <string_view>

namespace tesseron {

std::vector<std::vector<std::int16_t>> HandOverRows(std::span<const std::string> lines) {
    std::vector<std::vector<std::int16_t>> rows;
    for (const std::string& line : lines) {
        if (line.empty()) break;
        std::string_view rest = line;
        if (const std::size_t close = rest.find(')'); close != std::string_view::npos) {
            rest = TrimBlanks(rest.substr(close + 1));
        }
        if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
            rest = TrimBlanks(rest.substr(0, plus));
        }
        std::vector<std::int16_t> row;
        auto keep = [&row](std::string_view item) {
            if (row.size() < kHandOverRowWidth) row.push_back(LeadingInt16(item));
        };
        for (std::size_t blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ')) {
            keep(rest.substr(0, blank));
            rest = TrimBlanks(rest.substr(blank + 1));
        }
        keep(rest);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tesseron
