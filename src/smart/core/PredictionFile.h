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

using MediaPrediction = std::vector<std::int16_t>;

struct PredictionLoad {
    std::vector<MediaPrediction> predictions;
    std::size_t numberCount = 0;  // all numbers of all predictions
};

struct PredictionFileError {
    std::string message;  // names the file, and the line where one is at fault
    std::size_t line = 0;  // the line of more than 60 numbers; 0 when the file could not be read
};

// Lines up to the end or the first line that is empty after trimming. Unlike the fixed
// arrays this once filled, the lists grow as needed; only a line of more than 60 numbers is
// refused, and then nothing of the file is taken.
std::expected<PredictionLoad, PredictionFileError> ReadPredictionFile(const std::filesystem::path& file);

// The same lines out of text already read (tests, the command line).
std::expected<PredictionLoad, PredictionFileError> ParsePredictionLines(std::string_view text, std::string_view fileName);

// List3's line: the numbers in two digits joined by ",": "03,07,12,25,33,41".
std::string PredictionListLine(const MediaPrediction& prediction);

// TxtZairu: message28, the prediction count, message9, ", ", the number count, message26.
std::string PredictionLoadReport(const PredictionLoad& load, const MessageLookup& text);

// Cmdtiqu: every number that is not 0, once, ascending.
std::vector<std::int16_t> ExtractNumbers(const PredictionLoad& load);

// Text5 after the extraction: the count followed directly by message26.
std::string ExtractReport(std::size_t count, const MessageLookup& text);

// The numbers in plain decimal joined by ",": Text4's form.
std::string JoinPlainNumbers(const std::vector<std::int16_t>& numbers);

// CmdInput: Text4 cut at commas, each piece's whole value (an empty piece is 0), ascending,
// repeats kept. An empty text gives no list (the tab says message1 and keeps its numbers).
std::optional<std::vector<std::int16_t>> TakeNumberList(std::string_view text4);

// Text5 after the number list: the count, a blank, message26.
std::string NumberListReport(std::size_t count, const MessageLookup& text);

}  // namespace tesseron
