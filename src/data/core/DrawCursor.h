#pragma once
// The main window's one cursor over the current game's drawings, newest first, shared by the
// recent-drawing panels of three tabs, and what a panel shows for the drawing under it.

#include "data/core/DrawRecord.h"

#include <array>
#include <optional>
#include <vector>

namespace tesseron {

class DrawCursor {
public:
    // Replaces the drawings (newest first) and stands on the newest. An empty list keeps the
    // previous drawings: the panels go on showing what they showed.
    bool Reload(std::vector<DrawRecord> newestFirst);

    bool IsEmpty() const { return drawings_.empty(); }
    std::size_t Position() const { return position_; }
    const DrawRecord* Current() const { return drawings_.empty() ? nullptr : &drawings_[position_]; }
    const std::vector<DrawRecord>& Drawings() const { return drawings_; }

    // One drawing older; at the oldest it stays there.
    void MoveOlder();
    // One drawing newer; at the newest it stays there.
    void MoveNewer();

private:
    std::vector<DrawRecord> drawings_;
    std::size_t position_ = 0;
};

// Int(s / 5 + 0.5) of each position's sum over the current drawing and the four older ones,
// the oldest drawing counting again for every missing older one. `match` positions.
std::vector<int> FiveDrawAverage(const std::vector<DrawRecord>& newestFirst, std::size_t position, int match);

}  // namespace tesseron
