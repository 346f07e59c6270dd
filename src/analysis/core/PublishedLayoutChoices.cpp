/*
 * Keeps per-game choices that override the detected layout, and applies them. LayoutWithChoices
 * detects the layout under a chosen separator and lays the other choices over the result.
 * LoadLayoutChoices and SaveLayoutChoices keep the choices in a text file in the program folder,
 * one game per line, with "-" for a choice not made.
 */
#include "analysis/core/PublishedLayoutChoices.h"

#include "common/ReplaceFile.h"

#include <fstream>
#include <sstream>

namespace tesseron {

namespace {

std::string SeparatorWord(char separator) {
    switch (separator) {
        case ';': return "semicolon";
        case '\t': return "tab";
        // Any separator other than semicolon or tab is written as comma.
        default: return "comma";
    }
}

std::optional<char> SeparatorOfWord(const std::string& word) {
    if (word == "comma") return ',';
    if (word == "semicolon") return ';';
    if (word == "tab") return '\t';
    return std::nullopt;
}

}  // namespace

PublishedLayout LayoutWithChoices(std::string_view content, const LayoutChoices& choices) {
    // The chosen separator goes into detection, so the header and the date column are found under
    // it.
    PublishedLayout layout = DetectPublishedLayout(content, choices.separator);
    if (choices.header) layout.header = *choices.header;
    if (choices.dateColumn) layout.dateColumn = *choices.dateColumn;
    if (choices.dateOrder) {
        layout.dateOrder = *choices.dateOrder;
    } else if (choices.header || choices.dateColumn) {
        layout.dateOrder = DetectDateOrder(content, layout);
    }
    return layout;
}

LayoutChoicesByGame LoadLayoutChoices(const std::filesystem::path& programFolder) {
    LayoutChoicesByGame choices;
    // A missing file gives an empty map, since reading from the failed stream ends the loop at
    // once.
    std::ifstream in(programFolder / kLayoutChoicesFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::int32_t cpid = 0;
        std::string separator, header, column, order;
        // Each line holds five words: cpid, separator, header, column and order. A malformed line
        // is skipped whole, and a later line for the same cpid replaces an earlier one.
        if (!(fields >> cpid >> separator >> header >> column >> order)) continue;
        LayoutChoices game;
        if (separator != "-") {
            game.separator = SeparatorOfWord(separator);
            if (!game.separator) continue;
        }
        if (header == "yes" || header == "no") game.header = header == "yes";
        else if (header != "-") continue;
        if (column != "-") {
            // At most three digits keeps std::stoi from overflowing; "12" gives column 12.
            if (column.empty() || column.size() > 3 || column.find_first_not_of("0123456789") != std::string::npos)
                continue;
            game.dateColumn = std::stoi(column);
        }
        if (order != "-") {
            game.dateOrder = ParseDateOrder(order);
            if (!game.dateOrder) continue;
        }
        choices[cpid] = game;
    }
    return choices;
}

std::expected<void, std::string> SaveLayoutChoices(const std::filesystem::path& programFolder,
                                                   const LayoutChoicesByGame& choices) {
    std::string text;
    for (const auto& [cpid, game] : choices) {
        // A game with no choice at all is left out of the file.
        if (game == LayoutChoices{}) continue;
        text += std::to_string(cpid) + ' ' + (game.separator ? SeparatorWord(*game.separator) : "-") + ' ' +
                (game.header ? (*game.header ? "yes" : "no") : "-") + ' ' +
                (game.dateColumn ? std::to_string(*game.dateColumn) : "-") + ' ' +
                (game.dateOrder && *game.dateOrder != DateOrder::Unknown ? DateOrderName(*game.dateOrder) : "-") + '\n';
    }
    return ReplaceFileText(programFolder / kLayoutChoicesFile, text);
}

}  // namespace tesseron
