#pragma once
// Files a user names for the program to read (predictions, tickets, drawings to import). Only
// a regular file is read: the name is opened without waiting (a pipe would wait for a writer
// for ever) and what was opened is asked what it is, so a folder, a device such as /dev/zero
// or a pipe is refused before a byte is read. Reading stops at a stated limit, and a failed
// read is a failure with its reason, never a shorter file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesseron {

// The whole file, at most `limit` bytes. The error names the file and the reason:
// "FILE: cannot be opened: No such file or directory", "FILE: not a regular file (a folder, a
// device or a pipe)", "FILE: larger than LIMIT bytes, the most WHAT may hold",
// "FILE: cannot be read: Input/output error". `what` names the kind of file ("a prediction
// file").
std::expected<std::string, std::string> ReadInputFile(const std::filesystem::path& file, std::uint64_t limit,
                                                      std::string_view what);

// The same checks for a reader that opens the file itself (a mapping): a regular file whose
// first byte can be read. Some files (/proc/self/mem) pass for regular files of 0 bytes and
// fail only when read; they fail here with their cause instead of passing for empty.
std::expected<void, std::string> ProbeInputFile(const std::filesystem::path& file);

}  // namespace tesseron
