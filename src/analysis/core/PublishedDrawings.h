#pragma once
// Reading and storing the drawings of a published drawing file under a layout (detected by
// DetectPublishedLayout or chosen by the user). The reading is shared by the window's preview
// and the import, so the preview shows each line exactly as it will be stored or refused.

#include "analysis/core/PublishedLayout.h"
#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

struct PublishedLine {
    enum class Outcome {
        Drawing,
        Header,         // the first line under a layout with a header: not a drawing, not counted
        NoDate,         // refused: the date column holds no date (under the layout's order)
        OrderUnknown,   // the date's day and month cannot be told apart until the user gives the order
        TooFewNumbers,  // refused: fewer numbers after the date than the game's main and bonus numbers
        RepeatedMain,   // refused: a main number appears twice
        MainOutside,    // refused: a main number outside 1..from
        LineTooLong,    // refused: longer than any published drawing line could be
    };
    int lineNumber = 0;  // from 1, counting every line of the file
    Outcome outcome = Outcome::Drawing;
    CalendarDate date{};     // when the date was read
    std::string label;       // the label as stored: a day number, or YYYY-MM-DD out of range
    std::vector<int> main;   // the game's `match` numbers, in the file's order
    std::vector<int> bonus;  // the game's bonus numbers
};

inline constexpr std::size_t kPublishedLineLimit = 4096;

bool IsRefusal(PublishedLine::Outcome outcome);

// The non-empty lines of the content read under the layout, at most `limit` of them (the preview
// reads a few, the import all). A layout with a problem (ProblemOf) refuses every line as NoDate.
std::vector<PublishedLine> ReadPublishedLines(std::string_view content, const PublishedLayout& layout,
                                              const CurrentGame& game, std::size_t limit = SIZE_MAX);

// The stored forms: main numbers two-digit with blanks; a bonus number in decimal.
std::string StoredMainNumbers(const std::vector<int>& main);

struct PublishedImportReport {
    int added = 0;
    int skipped = 0;  // the label is stored already, or came earlier in the same file
    std::vector<PublishedLine> rejected;
};

struct PublishedImportFailure {
    LayoutProblem problem = LayoutProblem::None;  // None: the database failed (message)
    std::string message;
};

// Stores every drawing of the file in one transaction: a failure stores nothing. A layout with a
// problem refuses the file as a whole.
std::expected<PublishedImportReport, PublishedImportFailure> ImportPublishedDrawings(const Database& database,
                                                                                     const CurrentGame& game,
                                                                                     std::string_view content,
                                                                                     const PublishedLayout& layout);

// English words (the command-line tool; the window uses the language table).
const char* PublishedRefusalText(PublishedLine::Outcome outcome);
const char* LayoutProblemText(LayoutProblem problem);

}  // namespace tesseron
