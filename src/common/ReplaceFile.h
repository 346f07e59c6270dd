#pragma once
// Files are replaced, never truncated in place: the new content goes to a temporary file
// beside the target and is renamed over it only once it is completely written.

#include <expected>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace tesseron {

// `write` fills the stream (opened in binary mode, so "\r\n" stays as written) and returns
// false when it gave up. On any failure the target is left as it was and the temporary file
// is removed; the error text names the file and the step that failed.
std::expected<void, std::string> ReplaceFile(const std::filesystem::path& target,
                                             const std::function<bool(std::ostream&)>& write);

// The same for a text known in full.
std::expected<void, std::string> ReplaceFileText(const std::filesystem::path& target, std::string_view text);

}  // namespace tesseron
