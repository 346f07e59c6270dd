#pragma once
// The one way this program writes a file a user or the program keeps: the new content goes to
// a temporary file beside the target, is flushed to the disk and renamed over the target only
// once it is completely written, and the folder entry of the rename is flushed too. A kill or
// a power cut at any moment leaves the old file or the new one, never a part.
//
// Only a regular file (or a name that does not exist yet) is replaced by rename. A name that
// stands for a pipe or a character device (`--out /dev/stdout`, a FIFO, /dev/null) is written
// in place, as a shell's ">" would; a folder, a block device or a socket is refused with a
// message. A symbolic link is followed: the file it points at is replaced, the link stays.

#include <expected>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace tesseron {

// `write` fills the stream (binary, so "\r\n" stays as written) and returns false when it gave
// up. On any failure a replaced target is left as it was and the temporary file is removed;
// the error text names the file, the step that failed and the system's reason.
std::expected<void, std::string> ReplaceFile(const std::filesystem::path& target,
                                             const std::function<bool(std::ostream&)>& write);

// The same for a text known in full.
std::expected<void, std::string> ReplaceFileText(const std::filesystem::path& target, std::string_view text);

// The regular file that replacing `target` replaces: `target` itself or the end of its chain
// of links, existing or not. An error when that name exists and is not a regular file, for
// writers that cannot write in place (a database backup needs a file of its own).
std::expected<std::filesystem::path, std::string> FileToReplace(const std::filesystem::path& target);

// The steps, for writers that make their temporary file another way (a database backup, a
// restored store):

// Copies `source` to `target` (created or truncated) and flushes the data to the disk.
std::expected<void, std::string> CopyFileDurably(const std::filesystem::path& source,
                                                 const std::filesystem::path& target);

// Flushes an existing file's data to the disk.
std::expected<void, std::string> FlushFileToDisk(const std::filesystem::path& file);

// Renames `from` over `to` (atomically on one file system) and flushes the folder entry.
std::expected<void, std::string> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tesseron
