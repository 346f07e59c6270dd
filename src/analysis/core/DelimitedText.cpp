/*
 * Joins a row of cells into one line of text: tabs with "\n", or commas with "\r\n".
 */
#include "analysis/core/DelimitedText.h"

namespace tesseron {

std::string TabSeparatedLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0) line += '\t';
        for (const char c : cells[index]) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    line += '\n';
    return line;
}

std::string CommaSeparatedLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0) line += ',';
        const std::string& cell = cells[index];
        // A cell holding no comma, quote or line break is written as it stands.
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (const char c : cell) {
            // Each quote is doubled, so a"b is written as "a""b".
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += "\r\n";
    return line;
}

}  // namespace tesseron
