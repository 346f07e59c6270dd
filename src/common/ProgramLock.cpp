#include "common/ProgramLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace tesseron {

std::filesystem::path ProgramLockPath(const std::filesystem::path& programFolder) {
    return programFolder / kProgramLockFileName;
}

bool IsProgramLockHeld(const std::filesystem::path& programFolder) {
    const std::filesystem::path file = ProgramLockPath(programFolder);
    // O_NONBLOCK: a FIFO planted under the name must not hang the tool.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return false;
    // A shared probe conflicts with the program's exclusive lock but not with another tool's
    // probe, and is let go at once.
    bool held = false;
    if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
    } else {
        ::flock(descriptor, LOCK_UN);
    }
    ::close(descriptor);
    return held;
}

}  // namespace tesseron
