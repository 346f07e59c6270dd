/*
 * Reads and writes filter scheme files. SchemeFileText lays the settings out as two
 * comma-separated lines. Loading reverses it: ReadSchemeFileText fetches at most the size limit
 * from a regular file, NextLine and SplitFields cut it into lines and fields, and LoadSchemeText
 * writes those fields into the settings in order. Every refusal is a SchemeLoadError, which
 * SchemeFileUnread sorts by whether any setting could have changed.
 */
#include "filter/core/FilterScheme.h"

#include "common/NumberText.h"
#include "common/ReplaceFile.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace tesseron {

namespace {
constexpr std::size_t kLargestFieldCount = 101;

// The next line of `text` from `position`, ended by CR LF, LF or CR; nullopt at the end.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& position) {
    // Past the last line, or on empty text, it reports the end, so a text that ends in a line
    // break yields no empty last line.
    if (position >= text.size()) return std::nullopt;
    const std::size_t end = text.find_first_of("\r\n", position);
    const std::string_view line =
        text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
    if (end == std::string_view::npos) {
        position = text.size();
    } else {
        position = end + 1;
        // A CR followed by LF is one line end: for the text 1, CR, LF, 2 the first call returns
        // "1" and leaves position at 3, on the 2.
        if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    }
    return line;
}

// An empty line gives one empty field and "1,,2" gives three; the split gives up, without scanning
// further, once a line has one field more than kLargestFieldCount.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (fields.size() > kLargestFieldCount) return std::nullopt;
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::int16_t FieldValue(const std::vector<std::string_view>& fields, std::size_t index) {
    // A field past the end of the line reads 0, like an empty one, so a short line unchecks or
    // zeroes every box it does not reach.
    return index < fields.size() ? LeadingInt16(fields[index]) : std::int16_t{0};
}
}  // namespace

std::string SchemeFileText(const FilterSettings& settings) {
    std::string text;
    for (std::size_t k = 0; k < settings.checks.size(); ++k) {
        if (k > 0) text.push_back(',');
        text += std::to_string(settings.checks[k]);
    }
    text += "\r\n";
    for (std::size_t k = 0; k < settings.bounds.size(); ++k) {
        if (k > 0) text.push_back(',');
        const std::string& bound = settings.bounds[k];
        // With no separator find_first_of gives npos and append takes the whole text; "12,5" is
        // written as "12".
        text.append(bound, 0, bound.find_first_of(",\r\n"));
    }
    text += "\r\n";
    return text;
}

std::expected<void, std::string> SaveSchemeFile(const std::filesystem::path& file, const FilterSettings& settings) {
    return ReplaceFileText(file, SchemeFileText(settings));
}

std::expected<void, SchemeLoadError> LoadSchemeText(std::string_view text, FilterSettings& settings) {
    std::size_t position = 0;
    const auto firstLine = NextLine(text, position);
    if (!firstLine) return std::unexpected(SchemeLoadError::MissingFirstLine);
    const auto checks = SplitFields(*firstLine);
    if (!checks) return std::unexpected(SchemeLoadError::TooManyFields);
    for (std::size_t k = 0; k < settings.checks.size(); ++k) {
        const std::int16_t value = FieldValue(*checks, k);
        if (value < 0 || value > 2) return std::unexpected(SchemeLoadError::CheckValueOutOfRange);
        settings.checks[k] = value;
    }
    const auto secondLine = NextLine(text, position);
    if (!secondLine) return std::unexpected(SchemeLoadError::MissingSecondLine);
    const auto bounds = SplitFields(*secondLine);
    // By now the checks are loaded, so this error leaves them changed and every bound as it was.
    if (!bounds) return std::unexpected(SchemeLoadError::TooManyFields);
    for (std::size_t k = 0; k < settings.bounds.size(); ++k)
        settings.bounds[k] = std::to_string(FieldValue(*bounds, k));
    return {};
}

std::expected<std::string, SchemeLoadError> ReadSchemeFileText(const std::filesystem::path& file) {
    // Asked before opening: opening a pipe would wait for a writer for ever.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) return std::unexpected(SchemeLoadError::CannotOpen);
    if (!std::filesystem::is_regular_file(status)) return std::unexpected(SchemeLoadError::NotAFile);
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::unexpected(SchemeLoadError::CannotOpen);
    if (size > kLargestSchemeFile) return std::unexpected(SchemeLoadError::TooLarge);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::unexpected(SchemeLoadError::CannotOpen);
    // The file may grow between the question and the reading: never read past the limit.
    std::string text(kLargestSchemeFile + 1, '\0');
    // A short file ends the read with eof and fail set but not bad, so only bad counts as failure;
    // gcount then holds the bytes actually read.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::unexpected(SchemeLoadError::CannotOpen);
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestSchemeFile) return std::unexpected(SchemeLoadError::TooLarge);
    return text;
}

std::expected<void, SchemeLoadError> LoadSchemeFile(const std::filesystem::path& file, FilterSettings& settings) {
    const auto text = ReadSchemeFileText(file);
    // A read error returns before LoadSchemeText runs, so no setting changes; these are exactly
    // the three errors SchemeFileUnread names.
    if (!text) return std::unexpected(text.error());
    return LoadSchemeText(*text, settings);
}

bool SchemeFileUnread(SchemeLoadError error) {
    return error == SchemeLoadError::CannotOpen || error == SchemeLoadError::NotAFile ||
           error == SchemeLoadError::TooLarge;
}

std::string_view SchemeLoadErrorText(SchemeLoadError error) {
    switch (error) {
        case SchemeLoadError::CannotOpen: return "the file cannot be opened";
        case SchemeLoadError::MissingFirstLine: return "the file is empty";
        case SchemeLoadError::MissingSecondLine: return "the second line (the bounds) is missing";
        case SchemeLoadError::CheckValueOutOfRange: return "a condition field of the first line is not 0, 1 or 2";
        case SchemeLoadError::TooManyFields: return "a line holds more than 101 fields";
        case SchemeLoadError::NotAFile: return "it is not a regular file (a folder, a device or a pipe)";
        case SchemeLoadError::TooLarge: return "it is larger than 8 KiB, more than any scheme file holds";
    }
    // Reached only by a value outside the seven enumerators, all of which the switch covers.
    return "unknown error";
}

}  // namespace tesseron
