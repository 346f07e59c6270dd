#pragma once
// Media predictions: the PredictionFile reader, the list lines of List3, the extraction of
// the distinct numbers and the MediaNumbers typed in Text4.

#include "smart/core/SmartTexts.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

// A prediction line holds at most this many numbers.
inline constexpr std::size_t kMaxPredictionNumbers = 60;
// A file holds at most this many predictions: the statistics filter tests every combination
// against every prediction, and far fewer are ever published for one drawing.
inline constexpr std::size_t kMaxMediaPredictions = 100'000;
// The largest prediction file read: room for kMaxMediaPredictions full lines of two-digit
// numbers; a larger file is refused before it is read.
inline constexpr std::uint64_t kLargestPredictionFile = 32ull << 20;

using MediaPrediction = std::vector<std::int16_t>;

struct PredictionLoad {
    std::vector<MediaPrediction> predictions;
    std::size_t numberCount = 0;  // all numbers of all predictions
};

struct PredictionFileError {
    enum class Kind {
        kUnreadable,          // not a regular file, too large, or a failed read
        kTooManyNumbers,      // a line of more than kMaxPredictionNumbers numbers
        kNumberTooLarge,      // a number beyond what any game draws (more than 32767 or below -32768)
        kTooManyPredictions,  // more than kMaxMediaPredictions lines
    };
    std::string message;   // names the file, and the line (and the number as typed) at fault
    std::size_t line = 0;  // the line at fault; 0 when the file could not be read
    Kind kind = Kind::kUnreadable;
    std::string number;  // kNumberTooLarge: the number as the file holds it
};

// Lines up to the end or the first line that is empty after trimming. Unlike the fixed
// arrays this once filled, the lists grow as needed up to kMaxMediaPredictions; a line of more
// than 60 numbers, a number that no game draws (never cut to fit) or too many lines are
// refused, and then nothing of the file is taken. Only a regular file of at most
// kLargestPredictionFile bytes is read.
std::expected<PredictionLoad, PredictionFileError> ReadPredictionFile(const std::filesystem::path& file);

// The same lines out of text already read (tests, the command line).
std::expected<PredictionLoad, PredictionFileError> ParsePredictionLines(std::string_view text,
                                                                        std::string_view fileName);

// List3's line: the numbers in two digits joined by ",": "03,07,12,25,33,41".
std::string PredictionListLine(const MediaPrediction& prediction);

// TxtZairu: message28, the prediction count, message9, ", ", the number count, message26.
std::string PredictionLoadReport(const PredictionLoad& load, const MessageLookup& text);

// Cmdtiqu: every number that is not 0, once, ascending.
std::vector<std::int16_t> ExtractNumbers(const PredictionLoad& load);

// Text5 after the extraction: the count, a blank, message26 ("49 numbers", as the list says).
std::string ExtractReport(std::size_t count, const MessageLookup& text);

// The numbers in plain decimal joined by ",": Text4's form.
std::string JoinPlainNumbers(const std::vector<std::int16_t>& numbers);

// Why a typed number list was refused: nothing but commas, or numbers outside the game's
// pool, named as typed (in the order typed, each once) so the message can show them.
struct NumberListProblem {
    std::vector<std::string> outside;  // empty: the text held no number at all
};

// CmdInput: Text4 cut at commas, each piece's whole value, ascending, repeats kept. Empty
// pieces ("12,,3," or a blank) are skipped rather than read as 0, which no ball carries; a
// number outside 1..from refuses the whole list, so no ticket ever holds a ball the game has
// not got.
std::expected<std::vector<std::int16_t>, NumberListProblem> TakeNumberList(std::string_view text4, int from);

// Text5 after the number list: the count, a blank, message26.
std::string NumberListReport(std::size_t count, const MessageLookup& text);

}  // namespace tesseron
