#pragma once
// The check a file passes before it may replace the filter settings: a scheme starts with a
// line of 35 comma-separated fields (the conditions) and a line of 70 (the bounds). Without
// it, loading a ticket file would untick every condition and zero every bound without a word.

#include "filter/core/FilterScheme.h"

#include <expected>
#include <filesystem>
#include <string_view>

namespace tesseron {

bool HasSchemeShape(std::string_view text);

enum class SchemeRefusal { CannotOpen, NotAScheme };

// A file of the scheme shape is loaded exactly as LoadSchemeText loads it; any other file
// leaves `settings` untouched.
std::expected<void, SchemeRefusal> LoadCheckedSchemeFile(const std::filesystem::path& file, FilterSettings& settings);

}  // namespace tesseron
