/*
 * Names temporaries as the target followed by the marker and this process's id.
 * RemoveLeftoverTemporaries scans the target's folder for names of that shape whose process id no
 * longer runs.
 */
#include "common/LeftoverFiles.h"

#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <system_error>

namespace tesseron {

std::filesystem::path OwnTemporaryName(const std::filesystem::path& target, std::string_view marker) {
    std::filesystem::path temporary = target;
    temporary += std::string(marker) + std::to_string(::getpid());
    return temporary;
}

bool ProcessHasEnded(pid_t process) {
    // An id of 0 or less would address a process group in kill(), so it never counts as ended.
    if (process <= 0) return false;
    // EPERM means a process of another user runs under that id: not ours to judge.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target, std::string_view marker) {
    // A bare file name means the current folder.
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + std::string(marker);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the prefix, so a file named exactly the prefix is skipped.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t process = 0;
        const auto [end, parsed] = std::from_chars(first, last, process);
        // With the prefix "data.tmp", "data.tmp1234" and "data.tmp1234-a" both give process 1234.
        // "data.tmp12x" and "data.tmpx" are skipped.
        if (parsed != std::errc() || end == first || (end != last && *end != '-')) continue;
        if (process == ::getpid() || !ProcessHasEnded(process)) continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace tesseron
