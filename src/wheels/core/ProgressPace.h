#pragma once
// How often a search tells its caller: at once when the best cover shrinks, otherwise about
// twice a second, so a window's "best so far" moves and its clock keeps ticking.

#include "wheels/core/SearchBounds.h"
#include "wheels/core/WheelMaker.h"

namespace tesseron::wheels {

class ProgressPace {
public:
    ProgressPace(const WheelSearchProgress& progress, Clock::time_point started)
        : progress_(progress), started_(started), lastTold_(started) {}

    void Improved(std::size_t tickets) {
        best_ = tickets;
        Tell(Clock::now());
    }
    void Beat() {
        const auto now = Clock::now();
        if (now - lastTold_ >= kInterval) Tell(now);
    }

private:
    static constexpr auto kInterval = std::chrono::milliseconds(500);

    void Tell(Clock::time_point now) {
        lastTold_ = now;
        if (progress_) {
            progress_(WheelSearchState{best_, std::chrono::duration_cast<std::chrono::milliseconds>(now - started_)});
        }
    }

    const WheelSearchProgress& progress_;
    Clock::time_point started_;
    Clock::time_point lastTold_;
    std::size_t best_ = 0;
};

}  // namespace tesseron::wheels
