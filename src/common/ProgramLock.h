#pragma once
// The lock file by which the running program claims its program folder. The window holds it
// for as long as it runs (Qt's QLockFile: the file "tesseron.lock" holding the process id,
// locked with flock). The command-line tool only asks whether it is held: a command that
// changes the stores must not run under a window that holds them open.

#include <filesystem>

namespace tesseron {

inline constexpr const char* kProgramLockFileName = "tesseron.lock";

std::filesystem::path ProgramLockPath(const std::filesystem::path& programFolder);

// Whether a running program holds the lock of the folder. A lock file left by a program that
// was killed is not held (its flock went with the process), nor is a missing one.
bool IsProgramLockHeld(const std::filesystem::path& programFolder);

}  // namespace tesseron
