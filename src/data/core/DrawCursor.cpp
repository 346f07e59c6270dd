/*
 * Holds the drawings read so far, newest first, together with a position into them and the paging
 * state: the last row read and whether the store may hold more. Reload and ReloadPage start over
 * on the newest drawing. NeedsOlder tells the caller when to read the next page, and Append adds
 * that page at the end without moving the position. FiveDrawAverage reads such a newest-first
 * list.
 */
#include "data/core/DrawCursor.h"

#include "common/NumberText.h"

#include <cmath>
#include <iterator>

namespace tesseron {

bool DrawCursor::Reload(std::vector<DrawRecord> newestFirst) {
    // Returning before any member is touched is what keeps the old drawings, position and paging
    // state on an empty reload.
    if (newestFirst.empty()) return false;
    drawings_ = std::move(newestFirst);
    last_.reset();
    complete_ = true;
    position_ = 0;
    return true;
}

bool DrawCursor::ReloadPage(DrawingPage newestPage) {
    if (newestPage.drawings.empty()) return false;
    drawings_ = std::move(newestPage.drawings);
    last_ = std::move(newestPage.last);
    complete_ = newestPage.complete;
    position_ = 0;
    return true;
}

void DrawCursor::Append(DrawingPage olderPage) {
    // An empty older page means nothing follows the last row read. This is how a history whose
    // final page came back exactly full ends up complete.
    if (olderPage.drawings.empty()) {
        complete_ = true;
        return;
    }
    drawings_.insert(drawings_.end(), std::make_move_iterator(olderPage.drawings.begin()),
                     std::make_move_iterator(olderPage.drawings.end()));
    last_ = std::move(olderPage.last);
    complete_ = olderPage.complete;
}

bool DrawCursor::NeedsOlder(std::size_t ahead) const {
    // With 50 drawings read, position 45 and ahead 5, 45 + 5 >= 50, so another page is wanted.
    // Nothing is wanted once complete_ is set or no page position has been recorded, as after
    // Reload.
    return !complete_ && last_ && position_ + ahead >= drawings_.size();
}

void DrawCursor::MoveOlder() {
    // The position never passes the oldest drawing read so far, so the caller has to Append before
    // it can move further back.
    if (!drawings_.empty() && position_ + 1 < drawings_.size()) ++position_;
}

void DrawCursor::MoveNewer() {
    if (position_ > 0) --position_;
}

std::vector<int> FiveDrawAverage(const std::vector<DrawRecord>& newestFirst, std::size_t position, int match) {
    std::vector<int> averages;
    if (newestFirst.empty() || match <= 0) return averages;
    // No more positions are summed than ParseResult keeps, whatever the game's match.
    const int columns = std::min(match, kMaxParsedNumbers);
    std::vector<long> sums(static_cast<std::size_t>(columns), 0);
    // Start from the position, clamped to the oldest drawing. With 3 drawings and position 1, the
    // rows summed are 1, 2, 2, 2, 2.
    std::size_t row = std::min(position, newestFirst.size() - 1);
    for (int drawing = 0; drawing < 5; ++drawing) {
        const ParsedResult parsed = ParseResult(TrimBlanks(newestFirst[row].result));
        for (int column = 0; column < columns; ++column)
            sums[static_cast<std::size_t>(column)] += parsed.numbers[static_cast<std::size_t>(column)];
        if (row + 1 < newestFirst.size()) ++row;
    }
    // Halves round up: a sum of 12 gives floor(2.4 + 0.5) = 2, and a sum of 13 gives floor(2.6 +
    // 0.5) = 3.
    for (long sum : sums) averages.push_back(static_cast<int>(std::floor(static_cast<double>(sum) / 5.0 + 0.5)));
    return averages;
}

}  // namespace tesseron
