#pragma once
// Fetching an update script, as the parts without a network stack of their own see it: the
// address and a cancel flag in, the body or what went wrong out. The body never becomes a
// file of the program: a fetcher keeps it in a private temporary file of its own while it
// arrives and removes that before it returns. The command-line tool gets one from its
// executable when that is built with a downloader.

#include <atomic>
#include <expected>
#include <functional>
#include <string>

namespace tesseron {

using ScriptFetch =
    std::function<std::expected<std::string, std::string>(const std::string& address, const std::atomic<bool>& cancel)>;

}  // namespace tesseron
