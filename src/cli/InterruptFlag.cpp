/*
 * For as long as an InterruptFlag lives, SIGINT runs a handler that only sets one file-wide
 * atomic. The constructor clears that atomic, and the destructor puts back the previous handling
 * if the install succeeded.
 */
#include "cli/InterruptFlag.h"

namespace tesseron::cli {

namespace {
std::atomic<bool> interrupted{false};
// A lock-free atomic is needed for the store in the signal handler to be async-signal-safe.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { interrupted.store(true); }
}  // namespace

InterruptFlag::InterruptFlag() {
    interrupted.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
}

InterruptFlag::~InterruptFlag() {
    if (installed_) ::sigaction(SIGINT, &previous_, nullptr);
}

const std::atomic<bool>& InterruptFlag::Flag() const { return interrupted; }

}  // namespace tesseron::cli
