#pragma once
// Import of a drawing text file: one drawing a line, "label numbers" with an optional "-bonus".
// Lines may end in CR LF, LF or CR (files come from other systems); an empty line ends the
// import. The whole import is one transaction: it is stored completely or not at all.

#include "analysis/core/TypedLabel.h"
#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

// The lines of a text file whatever its line ends; a last line without an end counts.
std::vector<std::string_view> SplitTextLines(std::string_view content);

// The longest line an import reads, in bytes before trimming. A drawing line is a label,
// at most eight numbers and a bonus: some tens of bytes. A longer line is refused as a
// whole, so no text of it reaches the store.
inline constexpr std::size_t kLongestImportLine = 1024;

struct RejectedLine {
    // TooLong: longer than kLongestImportLine. WrongBonus: the bonus is not one number of the
    // pool (as the hand entry demands). BadLabel: the label is not valid UTF-8 text or holds a
    // NUL, which the store and the update scripts cannot carry.
    enum class Reason { NoNumbers, WrongNumbers, TooLong, WrongBonus, BadLabel };
    int lineNumber;  // from 1
    Reason reason;
};

struct ImportReport {
    int added = 0;
    int skipped = 0;  // the label is stored already (under its stored form)
    std::vector<RejectedLine> rejected;
    int unread = 0;      // non-empty lines after the empty line that ended the import
    int keptAsText = 0;  // added with a label that is neither a drawing number nor a date
};

// Labels are read as typed labels are (a date in any form `reading` allows is stored as its day
// number); a label that is not a date nor a drawing number is kept as text.
DbResult<ImportReport> ImportDrawings(const Database& database, const CurrentGame& game, std::string_view content,
                                      const LabelReading& reading = {});

// The labels of the lines an import would read that would be kept as text, in file order (at most
// `limit`), so that the window can ask before anything is stored.
std::vector<std::string> TextLabelsToImport(std::string_view content, const LabelReading& reading, std::size_t limit);

// English words for a rejection (the command-line tool; the window uses the language table).
const char* RejectionText(RejectedLine::Reason reason);

}  // namespace tesseron
