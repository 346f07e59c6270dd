#pragma once
// Entry of one drawing by hand, deletion of one drawing by its label and deletion of all the
// drawings of a game. Every change is checked first and reported as it turned out: nothing is
// called stored unless the store took it.

#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <expected>
#include <string>

namespace tesseron {

struct DrawingEntryInput {
    std::string label;    // drawing number or date, as typed
    std::string numbers;  // main numbers, as typed ("01 02 03 04 05 06")
    std::string bonus1;   // empty or one number
    std::string bonus2;
};

// What is wrong with an entry; the field names the box at fault.
struct EntryProblem {
    enum class Kind { EmptyLabel, LabelExists, MainNumbers, Bonus, StoreFailed };
    enum class Field { Label, Numbers, Bonus1, Bonus2, None };
    Kind kind;
    Field field;
    std::string detail;  // the database's words for a store failure
};

// Stores one drawing of `game`: the label under its stored form (a date in the label range
// as its day number), the numbers as typed, each bonus as its numeric value (0 when empty).
std::expected<void, EntryProblem> AddDrawing(const Database& database, const CurrentGame& game,
                                             const DrawingEntryInput& input);

enum class DeleteOutcome { Deleted, NotFound };

// Deletes exactly one drawing of the game whose stored label is the stored form of `typedLabel`.
DbResult<DeleteOutcome> DeleteDrawing(const Database& database, std::int32_t cpid, std::string_view typedLabel);

// Deletes every drawing of the game in one statement; the count of deleted drawings.
DbResult<int> DeleteAllDrawings(const Database& database, std::int32_t cpid);

// Whether the game has a drawing stored under exactly this stored label.
DbResult<bool> HasDrawing(const Database& database, std::int32_t cpid, std::string_view storedLabel);

}  // namespace tesseron
