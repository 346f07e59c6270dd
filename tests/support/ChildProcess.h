#pragma once
// Running a piece of a test in a forked child: for limits that must not touch the test
// process itself (a tiny file-size limit standing in for a full disk, an alarm against a
// call that would block for ever) and for killing a writer half-way.

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

namespace tesseron::testing {

struct ChildLimits {
    long fileSizeBytes = -1;    // RLIMIT_FSIZE; -1 leaves it as it is
    unsigned alarmSeconds = 0;  // SIGALRM ends a child that blocks
};

// Starts `body` in a child; its return value is the child's exit status.
inline pid_t StartChild(const std::function<int()>& body, ChildLimits limits = {}) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a stopped test takes its child with it
    if (limits.fileSizeBytes >= 0) {
        // Past the limit write() fails with EFBIG instead of killing the child, as a full
        // disk fails with ENOSPC.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(limits.fileSizeBytes), static_cast<rlim_t>(limits.fileSizeBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (limits.alarmSeconds > 0) ::alarm(limits.alarmSeconds);
    // Whatever happens, the child never returns into the test runner's own loop.
    int status = 125;
    try {
        status = body();
    } catch (...) {
        status = 126;
    }
    ::_exit(status);
}

// The child's exit status, or 128 + the signal that ended it.
inline int WaitForChild(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

inline int RunInChild(const std::function<int()>& body, ChildLimits limits = {}) {
    return WaitForChild(StartChild(body, limits));
}

// A process id that belonged to a process that has ended: what a killed writer leaves in
// the names of its temporary files.
inline pid_t EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    WaitForChild(child);
    return child;
}

}  // namespace tesseron::testing
