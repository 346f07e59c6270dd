#include "filter/core/SchemeFileCheck.h"

#include "filter/core/FilterScheme.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace tesseron {

namespace {
// The line starting at `position`, ended by CR LF, LF or CR; false when there is none.
bool TakeLine(std::string_view text, std::size_t& position, std::string_view& line) {
    if (position >= text.size()) return false;
    const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
    line = text.substr(position, end - position);
    position = end + 1;
    if (end < text.size() && text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    return true;
}

std::size_t FieldCount(std::string_view line) { return static_cast<std::size_t>(std::ranges::count(line, ',')) + 1; }
}  // namespace

bool HasSchemeShape(std::string_view text) {
    std::size_t position = 0;
    std::string_view checks;
    std::string_view bounds;
    if (!TakeLine(text, position, checks) || !TakeLine(text, position, bounds)) return false;
    const FilterSettings shape;
    return FieldCount(checks) == shape.checks.size() && FieldCount(bounds) == shape.bounds.size();
}

std::expected<void, SchemeRefusal> LoadCheckedSchemeFile(const std::filesystem::path& file, FilterSettings& settings) {
    const auto text = ReadSchemeFileText(file);
    // A folder, a device or a file too large for a scheme is no scheme; only a file that
    // cannot be read at all is reported as such.
    if (!text) {
        return std::unexpected(text.error() == SchemeLoadError::CannotOpen ? SchemeRefusal::CannotOpen
                                                                           : SchemeRefusal::NotAScheme);
    }
    if (!HasSchemeShape(*text)) return std::unexpected(SchemeRefusal::NotAScheme);
    // A well-formed file with a stray field value stops where it always stopped.
    (void)LoadSchemeText(*text, settings);
    return {};
}

}  // namespace tesseron
