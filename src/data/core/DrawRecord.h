#pragma once
// One drawing (a row of FL_Issue) and the reading of its result text.
//
// The result text holds the main numbers as decimal integers separated by blanks; each item
// is read by its leading decimal value, so "01", "1" and "1x" are all 1 and a comma is not a
// separator. Readers sort.

#include "data/core/Database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

struct DrawRecord {
    std::int32_t cpid = 0;
    std::string lotissue;  // the label: a drawing number, or a date stored as its day number
    std::string result;    // main numbers
    std::string result2;   // first bonus number, empty or 0 when none
    std::string result3;   // second bonus number
};

inline constexpr int kMaxParsedNumbers = 8;

// Up to eight numbers in ascending order. Positions the text lacks stay 0.
struct ParsedResult {
    std::array<std::int16_t, kMaxParsedNumbers> numbers{};
    int count = 0;  // items read; an empty text reads as one item 0
};

ParsedResult ParseResult(std::string_view resultText);

// The drawings of one game, newest first (in the drawing order of DrawingOrder.h, descending).
// Every row of the game: for work that needs the whole history. What shows a few drawings
// reads them with ReadDrawingPage.
DbResult<std::vector<DrawRecord>> ReadDrawings(const Database& database, std::int32_t cpid);

// Where a page of drawings ended: the label and the store's row id, which orders drawings
// that share a label, so the next page starts exactly after it.
struct DrawingPosition {
    std::string lotissue;
    std::int64_t rowid = 0;
};

struct DrawingPage {
    std::vector<DrawRecord> drawings;     // newest first
    std::optional<DrawingPosition> last;  // of the last drawing; nullopt for an empty page
    bool complete = false;                // no older drawing follows
};

// At most `limit` drawings of the game in ReadDrawings' order, starting after `after` (from the
// newest when nullopt). Read through the index of the drawing order (FL_Issue_game_order), so
// a page costs the same on a history of ten drawings and of ten million.
DbResult<DrawingPage> ReadDrawingPage(const Database& database, std::int32_t cpid,
                                      const std::optional<DrawingPosition>& after, std::size_t limit);

// The newest `limit` drawings of the game, newest first.
DbResult<std::vector<DrawRecord>> ReadNewestDrawings(const Database& database, std::int32_t cpid, std::size_t limit);

// The first stored drawing of the game under exactly this stored label; nullopt when none.
DbResult<std::optional<DrawRecord>> ReadDrawingByLabel(const Database& database, std::int32_t cpid,
                                                       std::string_view storedLabel);

// The result text of a drawing as the writers store it: two-digit numbers and single blanks.
std::string ResultText(const std::vector<int>& numbers);

}  // namespace tesseron
