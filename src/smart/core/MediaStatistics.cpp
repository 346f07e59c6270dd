#include "smart/core/MediaStatistics.h"

#include "combos/core/CombinationMasks.h"
#include "common/InputFile.h"
#include "filter/core/BitCountingKernel.h"
#include "filter/core/BlockRun.h"
#include "smart/core/TicketText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <thread>

namespace tesseron {

std::expected<RawCombinations, MediaCombineProblem> CombineMediaNumbers(std::span<const std::int16_t> numbers,
                                                                        int match) {
    if (match < 4 || match > 7) return RawCombinations{};
    if (numbers.size() > kMaxMediaNumbers) return std::unexpected(MediaCombineProblem::kTooManyNumbers);
    return RawCombinations::FullCombination(std::vector<std::int16_t>(numbers.begin(), numbers.end()), match);
}

RawCombinations ParseMediaTickets(std::string_view text, int match) {
    match = std::clamp(match, 0, kMaxTicketNumbers);
    std::vector<TicketNumbers> rows;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (TrimBlanks(line).empty()) break;
        TicketNumbers row{};
        int position = 0;
        VisitTicketNumbers(TicketNumbersText(line), [&](std::int16_t number) {
            if (position < match) row[static_cast<std::size_t>(position++)] = number;
        });
        rows.push_back(row);
    }
    return RawCombinations::ExplicitRows(std::move(rows));
}

std::expected<RawCombinations, MediaTicketsError> ReadMediaTickets(const std::filesystem::path& file, int match) {
    const auto text = ReadInputFile(file, kLargestMediaTicketFile, "a ticket file");
    if (!text) return std::unexpected(MediaTicketsError{text.error()});
    return ParseMediaTickets(*text, match);
}

std::string CombineReport(std::int64_t count, const MessageLookup& text) {
    return std::to_string(count) + " " + text("message9");
}

std::string TicketLoadReport(std::int64_t count, const MessageLookup& text) {
    return text("message28") + " " + std::to_string(count) + " " + text("message9");
}

std::string MediaFilterReport(std::int64_t removed, std::int64_t kept, const MessageLookup& text) {
    return text("message22") + " " + std::to_string(removed) + " " + text("message23") + " " + std::to_string(kept) +
           " " + text("message9");
}

namespace {
// Each prediction as masks over the positions of the combined numbers: layer k holds the
// positions whose number the prediction holds at least k times, so a combination's hits are
// the sum over the layers of the popcount of its position mask and the layer.
struct PositionLayers {
    std::vector<std::uint64_t> masks;   // every prediction's layers back to back
    std::vector<std::uint32_t> starts;  // prediction p: masks[starts[p] .. starts[p + 1])
    bool singleLayers = true;           // every prediction has exactly one layer
};

PositionLayers BuildLayers(std::span<const std::int16_t> picked, std::span<const MediaPrediction> predictions) {
    PositionLayers layers;
    layers.starts.push_back(0);
    for (const MediaPrediction& prediction : predictions) {
        std::vector<std::uint64_t> own;
        for (std::size_t position = 0; position < picked.size(); ++position) {
            const auto times =
                static_cast<std::size_t>(std::count(prediction.begin(), prediction.end(), picked[position]));
            if (own.size() < times) own.resize(times, 0);
            for (std::size_t layer = 0; layer < times; ++layer) own[layer] |= std::uint64_t{1} << position;
        }
        if (own.empty()) own.push_back(0);  // no hits at all: still one test
        layers.singleLayers = layers.singleLayers && own.size() == 1;
        layers.masks.insert(layers.masks.end(), own.begin(), own.end());
        layers.starts.push_back(static_cast<std::uint32_t>(layers.masks.size()));
    }
    return layers;
}

bool InBounds(int hits, int lo, int hi) { return lo <= hits && hits <= hi; }

// Keeps the full combination rows first .. last - 1 whose hits lie in bounds with every
// prediction; writes their offsets from `first`. `order` is the calling thread's own copy of
// the single-layer masks, kept from block to block in the order it tests them.
TESSERON_BIT_COUNTING_KERNEL
std::size_t FilterFullBlock(const std::vector<std::uint64_t>& positionBits, int match, const PositionLayers& layers,
                            int lo, int hi, std::int64_t first, std::int64_t last, std::vector<std::uint64_t>& order,
                            std::uint16_t* offsets) {
    std::size_t kept = 0;
    std::uint32_t offset = 0;
    const std::size_t predictionCount = layers.starts.size() - 1;
    const std::uint64_t* masks = layers.masks.data();
    if (layers.singleLayers) {
        // A run shares its first match - 1 positions and differs in the last one, so per
        // prediction the run's hits are the prefix's hits, plus one where the last position
        // is in the prediction. The rows still alive are a mask of last positions, tested a
        // whole run against one prediction at a time.
        // What a prediction does to the run, by the prefix's hits h: keep every row (both h
        // and h + 1 in bounds), the rows whose last position it lacks (only h), those whose last
        // position it holds (only h + 1), or none; as alive &= keep ^ (mask & flip), no branch.
        std::array<std::uint64_t, 65> keep{};
        std::array<std::uint64_t, 65> flip{};
        for (int hits = 0; hits <= 64; ++hits) {
            const bool lastOut = InBounds(hits, lo, hi);
            const bool lastIn = InBounds(hits + 1, lo, hi);
            keep[static_cast<std::size_t>(hits)] = lastOut ? ~std::uint64_t{0} : 0;
            flip[static_cast<std::size_t>(hits)] = lastOut != lastIn ? ~std::uint64_t{0} : 0;
        }
        VisitCombinationRuns(positionBits, match, static_cast<std::uint64_t>(first),
                             static_cast<std::uint64_t>(last - first), [&](std::uint64_t prefix, int start, int end) {
                                 const std::uint64_t runBits =
                                     (end >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1) &
                                     ~((std::uint64_t{1} << start) - 1);
                                 std::uint64_t alive = runBits;
                                 std::uint64_t* tested = order.data();
                                 for (std::size_t p = 0; p < predictionCount; ++p) {
                                     const std::uint64_t mask = tested[p];
                                     const auto hits = static_cast<std::size_t>(std::popcount(prefix & mask));
                                     alive &= keep[hits] ^ (mask & flip[hits]);
                                     if (alive == 0) {
                                         // Neighbouring runs share most of their prefix, so the
                                         // prediction that ended this one likely ends the next
                                         // ones too: it is tested first from now on. The order
                                         // changes only how soon a run is found empty, never
                                         // which rows every prediction keeps.
                                         std::uint64_t carried = mask;
                                         for (std::size_t q = 0; q <= p; ++q) std::swap(carried, tested[q]);
                                         break;
                                     }
                                 }
                                 while (alive != 0) {
                                     const int position = std::countr_zero(alive);
                                     alive &= alive - 1;
                                     offsets[kept++] = static_cast<std::uint16_t>(
                                         offset + static_cast<std::uint32_t>(position - start));
                                 }
                                 offset += static_cast<std::uint32_t>(end - start);
                             });
        return kept;
    }
    VisitCombinationMasks(positionBits, match, static_cast<std::uint64_t>(first),
                          static_cast<std::uint64_t>(last - first), [&](std::uint64_t mask) {
                              bool keep = true;
                              for (std::size_t p = 0; p < predictionCount && keep; ++p) {
                                  int hits = 0;
                                  for (std::uint32_t l = layers.starts[p]; l < layers.starts[p + 1]; ++l) {
                                      hits += std::popcount(mask & masks[l]);
                                  }
                                  keep = InBounds(hits, lo, hi);
                              }
                              if (keep) offsets[kept++] = static_cast<std::uint16_t>(offset);
                              ++offset;
                          });
    return kept;
}

TESSERON_BIT_COUNTING_KERNEL
std::size_t FilterExplicitBlock(const RawCombinations& raw, int match, std::span<const MediaPrediction> predictions,
                                int lo, int hi, std::int64_t first, std::int64_t last, std::uint16_t* offsets) {
    std::size_t kept = 0;
    raw.VisitRange(first, last, [&](std::int64_t index, const TicketNumbers& row) {
        bool keep = true;
        for (std::size_t p = 0; p < predictions.size() && keep; ++p) {
            int hits = 0;
            for (int position = 0; position < match; ++position) {
                const std::int16_t number = row[static_cast<std::size_t>(position)];
                for (std::int16_t predicted : predictions[p]) hits += number == predicted ? 1 : 0;
            }
            keep = InBounds(hits, lo, hi);
        }
        if (keep) offsets[kept++] = static_cast<std::uint16_t>(index - first);
    });
    return kept;
}
}  // namespace

std::expected<FilterOutcome, FilterFailure> RunMediaFilter(const RawCombinations& raw, int match,
                                                           std::span<const MediaPrediction> predictions, int lo, int hi,
                                                           const FilterControl& control) {
    const std::int64_t rowCount = raw.Count();
    const int blockSize = std::clamp(std::bit_floor(static_cast<unsigned>(std::max(control.blockSize, 64))), 64u,
                                     static_cast<unsigned>(SurvivorSet::kLargestBlockSize));
    match = std::clamp(match, 0, kMaxTicketNumbers);
    try {
        const bool full = raw.IsFullCombination();
        std::vector<std::uint64_t> positionBits;
        PositionLayers layers;
        if (full) {
            for (std::size_t position = 0; position < raw.Picked().size(); ++position) {
                positionBits.push_back(std::uint64_t{1} << position);
            }
            layers = BuildLayers(raw.Picked(), predictions);
        }
        auto survivors = FilterBlocksInParallel(rowCount, blockSize, control, [&] {
            // Each thread reorders its own copy of the masks as it learns which reject first.
            std::vector<std::uint64_t> order;
            if (full && layers.singleLayers) order = layers.masks;
            return BlockFilter([&, order](std::int64_t first, std::int64_t last, std::uint16_t* offsets) mutable {
                return full ? FilterFullBlock(positionBits, raw.Match(), layers, lo, hi, first, last, order, offsets)
                            : FilterExplicitBlock(raw, match, predictions, lo, hi, first, last, offsets);
            });
        });
        if (!survivors) return std::unexpected(survivors.error());
        const std::int64_t remaining = survivors->Count();
        return FilterOutcome{true, std::move(*survivors), rowCount - remaining, remaining};
    } catch (const std::bad_alloc&) {
        return std::unexpected(FilterFailure::OutOfMemory);
    }
}

}  // namespace tesseron
