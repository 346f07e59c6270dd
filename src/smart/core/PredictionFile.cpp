/*
 * Reads media predictions from text, one line at a time up to the first blank line. Each line is
 * cut into numbers as ticket text and checked against the 16-bit range, the per-line count and the
 * prediction limit before it is kept, so any refusal discards the whole file. The rest turns the
 * loaded predictions into list lines and reports, pools their distinct nonzero numbers, and reads
 * a typed comma list of numbers within 1..from.
 */
#include "smart/core/PredictionFile.h"

#include "common/InputFile.h"
#include "common/NumberText.h"
#include "smart/core/TicketText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tesseron {

namespace {

// A piece whose value a 16-bit number cannot hold: it would be read as 32767 or -32768, a
// number the file does not hold.
bool BeyondInt16(std::string_view piece) {
    // The leading value is rounded before the range test, so a piece reading 40000 is beyond and
    // one reading 32767 is not.
    const double value = std::nearbyint(LeadingValue(piece));
    return value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min();
}

}  // namespace

std::expected<PredictionLoad, PredictionFileError> ParsePredictionLines(std::string_view text,
                                                                        std::string_view fileName) {
    PredictionLoad load;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counting starts at 1 and happens before any check, so every error names the line it came
        // from.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A blank line ends the file: lines after it are never read, even if they would be
        // refused.
        if (TrimBlanks(line).empty()) break;
        // The limit is tested only when one more non-blank line arrives, so a file of exactly
        // kMaxMediaPredictions lines loads, and the error names the first extra line.
        if (load.predictions.size() == kMaxMediaPredictions) {
            return std::unexpected(
                PredictionFileError{std::string(fileName) + ": more than " + std::to_string(kMaxMediaPredictions) +
                                        " predictions; a file holds at most " + std::to_string(kMaxMediaPredictions),
                                    lineNumber,
                                    PredictionFileError::Kind::kTooManyPredictions,
                                    {}});
        }
        MediaPrediction prediction;
        // Holds the first piece out of range; later ones on the same line are not reported.
        std::string_view tooLarge;
        std::string_view rest = TicketNumbersText(line);
        // The pieces as VisitTicketNumbers cuts them, each also looked at as typed.
        while (true) {
            const auto blank = rest.find(' ');
            const std::string_view piece = rest.substr(0, blank);
            if (tooLarge.empty() && BeyondInt16(piece)) tooLarge = piece;
            prediction.push_back(TicketPieceValue(piece));
            if (blank == std::string_view::npos) break;
            // Blanks after each cut are trimmed, so a run of blanks between numbers gives no extra
            // empty pieces.
            rest = TrimBlanks(rest.substr(blank + 1));
        }
        // The range test comes before the count test, so a line with both faults reports its
        // number.
        if (!tooLarge.empty()) {
            return std::unexpected(
                PredictionFileError{std::string(fileName) + ": line " + std::to_string(lineNumber) +
                                        " holds the number " + std::string(tooLarge) + ", beyond any game's numbers",
                                    lineNumber, PredictionFileError::Kind::kNumberTooLarge, std::string(tooLarge)});
        }
        if (prediction.size() > kMaxPredictionNumbers) {
            return std::unexpected(PredictionFileError{std::string(fileName) + ": line " + std::to_string(lineNumber) +
                                                           " holds " + std::to_string(prediction.size()) +
                                                           " numbers; a prediction holds at most " +
                                                           std::to_string(kMaxPredictionNumbers),
                                                       lineNumber,
                                                       PredictionFileError::Kind::kTooManyNumbers,
                                                       {}});
        }
        // Counts every piece kept, zeros included, which is why ExtractNumbers can reserve this as
        // an upper bound.
        load.numberCount += prediction.size();
        load.predictions.push_back(std::move(prediction));
    }
    return load;
}

std::expected<PredictionLoad, PredictionFileError> ReadPredictionFile(const std::filesystem::path& file) {
    const auto text = ReadInputFile(file, kLargestPredictionFile, "a prediction file");
    if (!text) return std::unexpected(PredictionFileError{text.error(), 0, PredictionFileError::Kind::kUnreadable, {}});
    return ParsePredictionLines(*text, file.string());
}

std::string PredictionListLine(const MediaPrediction& prediction) {
    std::string line;
    for (std::size_t i = 0; i < prediction.size(); ++i) {
        if (i > 0) line += ',';
        line += TwoDigit(prediction[i]);
    }
    return line;
}

std::string PredictionLoadReport(const PredictionLoad& load, const MessageLookup& text) {
    return text("message28") + " " + std::to_string(load.predictions.size()) + " " + text("message9") + ", " +
           std::to_string(load.numberCount) + " " + text("message26");
}

std::vector<std::int16_t> ExtractNumbers(const PredictionLoad& load) {
    std::vector<std::int16_t> all;
    all.reserve(load.numberCount);
    for (const MediaPrediction& prediction : load.predictions)
        all.insert(all.end(), prediction.begin(), prediction.end());
    // Each number once: what RemoveRepeats keeps is the last of equal entries, which for a
    // list that is sorted next is the same as any other.
    std::sort(all.begin(), all.end());
    // After sorting and unique, equal numbers leave one entry each: 7,3,7,0 becomes 0,3,7.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // Zeros are dropped after the repeats are removed: 0,3,7 becomes 3,7.
    std::erase(all, std::int16_t{0});
    return all;
}

std::string ExtractReport(std::size_t count, const MessageLookup& text) {
    return std::to_string(count) + " " + text("message26");
}

std::string JoinPlainNumbers(const std::vector<std::int16_t>& numbers) {
    std::string joined;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) joined += ',';
        joined += std::to_string(numbers[i]);
    }
    return joined;
}

std::expected<std::vector<std::int16_t>, NumberListProblem> TakeNumberList(std::string_view text4, int from) {
    std::vector<std::int16_t> numbers;
    NumberListProblem problem;
    while (true) {
        const auto comma = text4.find(',');
        // Pieces are trimmed before the empty test, so "12, ,3" yields only 12 and 3.
        const std::string_view piece = TrimBlanks(text4.substr(0, comma));
        if (!piece.empty()) {
            const int number = LeadingInt16(piece);
            // BeyondInt16 also refuses a piece whose own value leaves the 16-bit range, even where
            // the int read from it falls within 1..from.
            if (number < 1 || number > from || BeyondInt16(piece)) {
                // Each bad piece is named once, in the order typed: with from 49, "0,99,0" lists
                // "0" and then "99".
                if (std::find(problem.outside.begin(), problem.outside.end(), piece) == problem.outside.end()) {
                    problem.outside.emplace_back(piece);
                }
            } else {
                numbers.push_back(static_cast<std::int16_t>(number));
            }
        }
        if (comma == std::string_view::npos) break;
        text4 = text4.substr(comma + 1);
    }
    // One bad piece refuses the whole list; an empty outside list with no numbers means nothing
    // but commas or blanks was typed.
    if (!problem.outside.empty() || numbers.empty()) return std::unexpected(std::move(problem));
    // Repeats survive the sort: "5, 3,,5" gives 3,5,5.
    std::sort(numbers.begin(), numbers.end());  // the order the bubble sort gave, for any length
    return numbers;
}

std::string NumberListReport(std::size_t count, const MessageLookup& text) {
    return std::to_string(count) + " " + text("message26");
}

}  // namespace tesseron
