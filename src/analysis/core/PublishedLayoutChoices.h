#pragma once
// What the user changed of a detected layout, remembered per game: the next file of the same
// game starts from the same choices, and whatever the user left alone is detected afresh.
// Kept in "importlayouts.txt" in the program folder, one line per game:
// "cpid separator header dateColumn dateOrder", each choice "-" when the user left it alone.

#include "analysis/core/PublishedLayout.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tesseron {

inline constexpr const char* kLayoutChoicesFile = "importlayouts.txt";

struct LayoutChoices {
    std::optional<char> separator;
    std::optional<bool> header;
    std::optional<int> dateColumn;
    std::optional<DateOrder> dateOrder;

    bool operator==(const LayoutChoices&) const = default;
};

// The detected layout with the choices applied: a chosen separator is detected under; the date
// order follows the chosen header and column unless it is chosen itself.
PublishedLayout LayoutWithChoices(std::string_view content, const LayoutChoices& choices);

using LayoutChoicesByGame = std::map<std::int32_t, LayoutChoices>;

// A missing or unreadable file, and any line that is not of the form, give no choices.
LayoutChoicesByGame LoadLayoutChoices(const std::filesystem::path& programFolder);
std::expected<void, std::string> SaveLayoutChoices(const std::filesystem::path& programFolder,
                                                   const LayoutChoicesByGame& choices);

}  // namespace tesseron
