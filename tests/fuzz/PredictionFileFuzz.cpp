// Files of published predictions, and the number list typed over them.

#include "FuzzTarget.h"
#include "common/NumberText.h"
#include "smart/core/PredictionFile.h"

#include <algorithm>
#include <cmath>

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    const std::string_view text = AsText(input);
    const auto loaded = ParsePredictionLines(text, "fuzz.txt");
    if (loaded) {
        if (loaded->predictions.size() > kMaxMediaPredictions)
            FuzzFailure("more predictions than the limit were taken");
        std::size_t numbers = 0;
        for (const auto& prediction : loaded->predictions) {
            if (prediction.size() > kMaxPredictionNumbers)
                FuzzFailure("a prediction of more than 60 numbers was taken");
            numbers += prediction.size();
        }
        if (numbers != loaded->numberCount) FuzzFailure("the number count is not the sum of the predictions");
        const auto extracted = ExtractNumbers(*loaded);
        if (!std::is_sorted(extracted.begin(), extracted.end()) ||
            std::adjacent_find(extracted.begin(), extracted.end()) != extracted.end()) {
            FuzzFailure("the extracted numbers are not distinct and ascending");
        }
        if (std::find(extracted.begin(), extracted.end(), 0) != extracted.end()) FuzzFailure("0 was extracted");
        // What the extraction shows in Text4 reads back as the same list (when every number
        // could be a ball: a negative one is refused when typed).
        if (!extracted.empty() && extracted.front() > 0) {
            const auto again = TakeNumberList(JoinPlainNumbers(extracted), 32767);
            if (!again || *again != extracted) FuzzFailure("the extracted list does not read back");
        }
    } else {
        const PredictionFileError& error = loaded.error();
        if (error.message.find("fuzz.txt") == std::string::npos) FuzzFailure("a refusal that does not name the file");
        if (error.line == 0) FuzzFailure("a refusal of text that names no line");
        if (error.kind == PredictionFileError::Kind::kNumberTooLarge) {
            // The number is named as the file holds it, and it is one a 16-bit number cannot hold.
            if (error.number.empty() || text.find(error.number) == std::string_view::npos ||
                error.message.find(error.number) == std::string::npos) {
                FuzzFailure("a number too large that is not named as typed");
            }
            const double value = std::nearbyint(LeadingValue(error.number));
            if (value >= -32768 && value <= 32767) FuzzFailure("a number that fits 16 bits was refused");
        }
        if (error.kind == PredictionFileError::Kind::kTooManyPredictions &&
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < kMaxMediaPredictions) {
            FuzzFailure("too many predictions refused with fewer lines than the limit");
        }
    }
    // The same bytes typed as the MediaNumbers.
    if (const auto typed = TakeNumberList(text, 80)) {
        if (!std::is_sorted(typed->begin(), typed->end())) FuzzFailure("the typed list is not ascending");
        if (typed->empty() || typed->front() < 1 || typed->back() > 80) FuzzFailure("a typed number outside the pool");
    }
}

}  // namespace tesseron::fuzz
