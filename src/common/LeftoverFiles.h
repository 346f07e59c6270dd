#pragma once
// Temporary files carry the id of the process that writes them: "<target><marker><pid>"
// followed by nothing or by "-" and more. A writer killed half-way leaves its file behind;
// the next start, or the next write to the same target, recognises it by that name and
// removes it once the process that made it has ended.

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesseron {

// "<target><marker><this process's id>".
std::filesystem::path OwnTemporaryName(const std::filesystem::path& target, std::string_view marker);

// True when no process with this id runs any more.
bool ProcessHasEnded(pid_t process);

// Removes the files beside `target` named "<target file name><marker><pid>[-...]" whose
// process has ended. Files of running processes (this one included) and every other name
// are left alone; failures are ignored, the next attempt tries again.
void RemoveLeftoverTemporaries(const std::filesystem::path& target, std::string_view marker);

}  // namespace tesseron
