#pragma once
// The combination list of the media-prediction tab and its statistics filter. The list is a
// CombinationList like the combination tab's: combining the MediaNumbers describes every
// combination by the numbers and a lexicographic rank, loading tickets keeps explicit rows,
// and the statistics result is a set of surviving rows, a few bytes per survivor.

#include "combos/core/CombinationList.h"
#include "filter/core/FilterEngine.h"
#include "smart/core/PredictionFile.h"
#include "smart/core/SmartTexts.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tesseron {

// The combination engine walks positions as bits of a 64-bit mask.
inline constexpr std::size_t kMaxMediaNumbers = 63;

enum class MediaCombineProblem { kTooManyNumbers };

// CmdMozuhe: every combination of `match` of the MediaNumbers (ascending, repeats kept),
// in the order of the nested loops. A match outside 4..7 gives no combinations.
std::expected<RawCombinations, MediaCombineProblem> CombineMediaNumbers(std::span<const std::int16_t> numbers,
                                                                        int match);

// The largest ticket file the tab loads: a regular file, refused above this size before it is
// read (each line becomes a row of the list).
inline constexpr std::uint64_t kLargestMediaTicketFile = 256ull << 20;

struct MediaTicketsError {
    std::string message;
};

// CmdLoad: the rows of a ticket file with the line rules of the PredictionFile, the first
// `match` numbers of each line at positions 1..match (positions a line does not fill are 0).
std::expected<RawCombinations, MediaTicketsError> ReadMediaTickets(const std::filesystem::path& file, int match);
RawCombinations ParseMediaTickets(std::string_view text, int match);

// Text5 after combining: the count, a blank, message9. After loading tickets: message28, the
// count, message9.
std::string CombineReport(std::int64_t count, const MessageLookup& text);
std::string TicketLoadReport(std::int64_t count, const MessageLookup& text);

// CmdMostart: the rows whose hits with every prediction lie in lo..hi. Hits of a row with a
// prediction are the (position 1..match, prediction number) pairs that are equal, so repeats
// on either side count once per pair. Progress counts rows.
std::expected<FilterOutcome, FilterFailure> RunMediaFilter(const RawCombinations& raw, int match,
                                                           std::span<const MediaPrediction> predictions, int lo, int hi,
                                                           const FilterControl& control = {});

// Text5 after the filter: message22, removed, message23, kept, message9.
std::string MediaFilterReport(std::int64_t removed, std::int64_t kept, const MessageLookup& text);

}  // namespace tesseron
