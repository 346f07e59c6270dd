#pragma once
// One drawing (a row of FL_Issue) and the reading of its result text.
//
// The result text holds the main numbers as decimal integers separated by blanks; each item
// is read by its leading decimal value, so "01", "1" and "1x" are all 1 and a comma is not a
// separator. Readers sort.

#include "data/core/Database.h"

#include <array>
#include <cstdint>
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
DbResult<std::vector<DrawRecord>> ReadDrawings(const Database& database, std::int32_t cpid);

// The result text of a drawing as the writers store it: two-digit numbers and single blanks.
std::string ResultText(const std::vector<int>& numbers);

}  // namespace tesseron
