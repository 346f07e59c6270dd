#pragma once
// Filter scheme files (.jzy): the filter settings as two lines ended by CR LF, the 35 check box
// values and then the 70 bound box texts, each line's fields joined by single commas.

#include "filter/core/FilterSettings.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesseron {

// Both lines with their CR LF. A bound text that itself holds a comma or a line break is cut
// before it: written whole it would shift every later field of the file; cut, it loads back
// as the same number the filter reads from it.
std::string SchemeFileText(const FilterSettings& settings);

std::expected<void, std::string> SaveSchemeFile(const std::filesystem::path& file, const FilterSettings& settings);

enum class SchemeLoadError {
    CannotOpen,
    MissingFirstLine,
    MissingSecondLine,
    CheckValueOutOfRange,  // a check box field outside 0..2
    TooManyFields,         // a line of more than 101 fields
    NotAFile,              // a folder, a device or a pipe: only regular files are read
    TooLarge,              // larger than any scheme the program writes
};

// A scheme written by the program is a few hundred bytes; anything past this is not one, and
// reading it whole could exhaust memory (a device such as /dev/zero never ends).
inline constexpr std::size_t kLargestSchemeFile = 8 * 1024;

// Loading sets the check boxes field by field, then the bound boxes, each field read as the
// number at its start (halves to even; an empty or missing field reads 0) and a bound box
// written back as that number's decimal text. It stops at the first error, keeping what it
// had already set, as loading always did; the error says where it stopped.
std::expected<void, SchemeLoadError> LoadSchemeText(std::string_view text, FilterSettings& settings);
std::expected<void, SchemeLoadError> LoadSchemeFile(const std::filesystem::path& file, FilterSettings& settings);
// The whole text of a scheme file: only a regular file, and never more than the limit.
std::expected<std::string, SchemeLoadError> ReadSchemeFileText(const std::filesystem::path& file);

std::string_view SchemeLoadErrorText(SchemeLoadError error);

// True when the file was refused before any of it was read, so no setting changed.
bool SchemeFileUnread(SchemeLoadError error);

}  // namespace tesseron
