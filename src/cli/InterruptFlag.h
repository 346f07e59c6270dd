#pragma once
// Ctrl+C for a command that ends on its own terms: while an InterruptFlag lives, SIGINT only
// sets its flag, which the command's work looks at; the previous handling comes back after.

#include <atomic>
#include <csignal>

namespace tesseron::cli {

class InterruptFlag {
public:
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;
    const std::atomic<bool>& Flag() const;

private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

}  // namespace tesseron::cli
