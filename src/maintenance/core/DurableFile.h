#pragma once
// File steps that survive a kill or a power cut at any moment: a copy that is on the disk
// before it is renamed into place, and a rename whose folder entry is on the disk too.

#include <expected>
#include <filesystem>
#include <string>

namespace tesseron {

// Copies `source` to `target` (created or truncated) and flushes the data to the disk.
std::expected<void, std::string> CopyFileDurably(const std::filesystem::path& source,
                                                 const std::filesystem::path& target);

// Flushes an existing file's data to the disk.
std::expected<void, std::string> FlushFileToDisk(const std::filesystem::path& file);

// Renames `from` over `to` (atomically on one file system) and flushes the folder entry.
std::expected<void, std::string> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tesseron
