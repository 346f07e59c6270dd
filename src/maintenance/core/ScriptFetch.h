#pragma once
// Fetching an update script, as the parts without a network stack of their own see it: the
// address in, the folder to save into, the saved file (named after the address's last part)
// or what went wrong out. The command-line tool gets one from its executable when that is
// built with a downloader.

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

namespace tesseron {

using ScriptFetch = std::function<std::expected<std::filesystem::path, std::string>(
    const std::string& address, const std::filesystem::path& folder)>;

}  // namespace tesseron
