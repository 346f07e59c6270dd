#include "smart/core/PredictionFile.h"

#include "common/NumberText.h"
#include "smart/core/TicketText.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <iterator>

namespace tesseron {

std::expected<PredictionLoad, PredictionFileError> ParsePredictionLines(std::string_view text,
                                                                        std::string_view fileName) {
    PredictionLoad load;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (TrimBlanks(line).empty()) break;
        MediaPrediction prediction;
        VisitTicketNumbers(TicketNumbersText(line), [&](std::int16_t number) { prediction.push_back(number); });
        if (prediction.size() > kMaxPredictionNumbers) {
            return std::unexpected(PredictionFileError{
                std::string(fileName) + ": line " + std::to_string(lineNumber) + " holds " +
                std::to_string(prediction.size()) + " numbers; a prediction holds at most " +
                std::to_string(kMaxPredictionNumbers),
                lineNumber});
        }
        load.numberCount += prediction.size();
        load.predictions.push_back(std::move(prediction));
    }
    return load;
}

std::expected<PredictionLoad, PredictionFileError> ReadPredictionFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::unexpected(PredictionFileError{file.string() + ": the file cannot be opened"});
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::unexpected(PredictionFileError{file.string() + ": the file cannot be read"});
    return ParsePredictionLines(text, file.string());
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
    for (const MediaPrediction& prediction : load.predictions) all.insert(all.end(), prediction.begin(), prediction.end());
    // Each number once: what RemoveRepeats keeps is the last of equal entries, which for a
    // list that is sorted next is the same as any other.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::erase(all, std::int16_t{0});
    return all;
}

std::string ExtractReport(std::size_t count, const MessageLookup& text) {
    return std::to_string(count) + text("message26");
}

std::string JoinPlainNumbers(const std::vector<std::int16_t>& numbers) {
    std::string joined;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) joined += ',';
        joined += std::to_string(numbers[i]);
    }
    return joined;
}

std::optional<std::vector<std::int16_t>> TakeNumberList(std::string_view text4) {
    if (text4.empty()) return std::nullopt;
    std::vector<std::int16_t> numbers;
    while (true) {
        const auto comma = text4.find(',');
        numbers.push_back(LeadingInt16(text4.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text4 = text4.substr(comma + 1);
    }
    std::sort(numbers.begin(), numbers.end());  // the order the bubble sort gave, for any length
    return numbers;
}

std::string NumberListReport(std::size_t count, const MessageLookup& text) {
    return std::to_string(count) + " " + text("message26");
}

}  // namespace tesseron
