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
    // previous drawings: the panels go on showing what they showed. The whole history.
    bool Reload(std::vector<DrawRecord> newestFirst);
    // The same from the newest page of the store; older pages follow through Append.
    bool ReloadPage(DrawingPage newestPage);
    // Adds the page that follows the drawings read so far.
    void Append(DrawingPage olderPage);

    // Whether fewer than `ahead` drawings older than the current one have been read while the
    // store may hold more: the caller then reads the page after LastRead().
    bool NeedsOlder(std::size_t ahead) const;
    const std::optional<DrawingPosition>& LastRead() const { return last_; }

    bool IsEmpty() const { return drawings_.empty(); }
    std::size_t Position() const { return position_; }
    const DrawRecord* Current() const { return drawings_.empty() ? nullptr : &drawings_[position_]; }
    // The drawings read so far, newest first.
    const std::vector<DrawRecord>& Drawings() const { return drawings_; }

    // One drawing older; at the oldest read it stays there.
    void MoveOlder();
    // One drawing newer; at the newest it stays there.
    void MoveNewer();

private:
    std::vector<DrawRecord> drawings_;
    std::optional<DrawingPosition> last_;
    bool complete_ = true;
    std::size_t position_ = 0;
};

// Int(s / 5 + 0.5) of each position's sum over the current drawing and the four older ones,
// the oldest drawing counting again for every missing older one. `match` positions.
std::vector<int> FiveDrawAverage(const std::vector<DrawRecord>& newestFirst, std::size_t position, int match);

}  // namespace tesseron
