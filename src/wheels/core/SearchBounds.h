#pragma once
// When a search must give up: its deadline, a stop flag another thread may set, and a beat
// that lets the caller show progress while a long local search runs. The local searches ask
// between moves, so a stop is seen within one move.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

namespace tesseron::wheels {

using Clock = std::chrono::steady_clock;

struct SearchBounds {
    Clock::time_point deadline = Clock::time_point::max();
    const std::atomic<bool>* stop = nullptr;
    // Called at every check; the caller decides how often it reports.
    std::function<void()> beat;
    // A descent ends once its design has this many blocks or fewer (none can do better).
    std::size_t enough = 0;

    bool Reached() const {
        if (beat) beat();
        if (stop && stop->load(std::memory_order_relaxed)) return true;
        return Clock::now() >= deadline;
    }
    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

}  // namespace tesseron::wheels
