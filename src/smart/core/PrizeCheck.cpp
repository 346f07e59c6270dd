/*
 * Counts each ticket line's hits against a drawing, from the line's 64-bit number mask through
 * layered bitsets, or by reading the text of a line whose mask is kIrregularLine.
 * CheckTicketsWithBonus splits the store into chunks of 65536 lines that worker threads claim from
 * a shared atomic counter; each worker tallies locally and merges its tallies under a mutex.
 * PrizeRows turns an outcome into line numbers ordered by a counting sort, and SavePrizeRows
 * writes those rows back out through ReplaceFile. CheckTicketFile runs the same count while
 * streaming a file, and PrizeLine and PrizeSummary build the report texts.
 */
#include "smart/core/PrizeCheck.h"

#include "common/ReplaceFile.h"
#include "filter/core/BitCountingKernel.h"
#include "smart/core/TicketText.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <mutex>
#include <thread>

namespace tesseron {

std::uint32_t TicketHits(std::string_view line, std::span<const std::int16_t> drawn) {
    std::uint64_t hits = 0;
    VisitTicketNumbers(TicketNumbersText(line), [&](std::int16_t number) {
        // Every (ticket number, drawn number) pair that is equal adds one, so a number drawn twice
        // and held once counts twice, as the mask layers also count it.
        for (std::int16_t drawnNumber : drawn) hits += number == drawnNumber ? 1 : 0;
    });
    // The 64-bit sum saturates at the largest 32-bit value instead of wrapping.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(hits, std::numeric_limits<std::uint32_t>::max()));
}

PrizeDrawing::PrizeDrawing(std::span<const std::int16_t> drawn) : drawn_(drawn.begin(), drawn.end()) {
    for (std::int16_t number : drawn) {
        // Numbers outside 0..62 get no bit but stay in drawn_, so the text reading still counts
        // them.
        if (number < 0 || number > 62) continue;
        const std::uint64_t bit = std::uint64_t{1} << number;
        int layer = 0;
        while (layer < count_ && (layers_[static_cast<std::size_t>(layer)] & bit) != 0) ++layer;
        // A number already in all seven layers is not recorded again.
        if (layer == static_cast<int>(layers_.size())) continue;
        layers_[static_cast<std::size_t>(layer)] |= bit;
        count_ = std::max(count_, layer + 1);
    }
}

std::uint32_t PrizeDrawing::MaskHits(std::uint64_t mask) const {
    int count = 0;
    for (int layer = 0; layer < count_; ++layer)
        count += std::popcount(mask & layers_[static_cast<std::size_t>(layer)]);
    return static_cast<std::uint32_t>(count);
}

std::uint32_t TicketBonusHits(std::string_view line, std::uint64_t mask, const PrizeDrawing& bonus) {
    // With no bonus numbers there is nothing to hit, whatever the line holds.
    if (bonus.Drawn().empty()) return 0;
    std::string_view text = TrimBlanks(line);
    // The search for "+" starts after the first ")", so the text of the label is never taken as
    // the bonus part.
    if (const auto close = text.find(')'); close != std::string_view::npos) text = text.substr(close + 1);
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        const std::string_view part = TrimBlanks(text.substr(plus + 1));
        if (part.empty()) return 0;  // "+" with no number: the ticket picked no bonus
        // Only the text after "+" is read, so for "1) 02 05 + 07" the bonus hits come from "07"
        // alone.
        return TicketHits(part, bonus.Drawn());
    }
    // Without a "+" part, the bonus is looked for among the ticket's own numbers, through the mask
    // when the line has one.
    if (mask != kIrregularLine) return bonus.MaskHits(mask);
    return TicketHits(line, bonus.Drawn());
}

void VisitPrizeLines(const TicketStore& store, const PrizeCheckOutcome& outcome, std::size_t first, std::size_t last,
                     const std::function<void(const PrizeLineHits&)>& visit) {
    // Main hits come from the mask or the text as PrizeDrawing::Hits chooses. Bonus hits always
    // get the line text, since a "+" part is not in the mask.
    store.VisitLines(first, last, [&](std::size_t line, std::string_view text) {
        const std::uint64_t mask = store.NumberMask(line);
        const std::uint32_t hits = outcome.drawing.Hits(mask, text);
        visit({line, text, hits, TicketBonusHits(text, mask, outcome.bonus)});
    });
}

namespace {
using Tallies = std::array<std::int64_t, 8>;

// An empty bonus box reads 0: no number drawn.
std::vector<std::int16_t> DrawnBonus(std::span<const std::int16_t> bonus) {
    // For {7, 0} this gives {7}. All zeros give an empty list, so HasBonus is false and the check
    // takes the mask-only kernel.
    std::vector<std::int16_t> numbers;
    for (std::int16_t number : bonus) {
        if (number != 0) numbers.push_back(number);
    }
    return numbers;
}

// Hits of the lines first .. last - 1 into `hits`, and their tallies added to `tallies`.
TESSERON_BIT_COUNTING_KERNEL
void CheckLines(const TicketStore& store, const PrizeDrawing& drawing, std::size_t first, std::size_t last,
                Tallies& tallies) {
    const auto hits = [&](std::size_t line) {
        const std::uint64_t mask = store.NumberMask(line);
        const std::uint32_t count =
            mask == kIrregularLine ? TicketHits(store.IrregularLine(line), drawing.Drawn()) : drawing.MaskHits(mask);
        // Capped at 8 to index the nine slots. Slot 8 is never copied into the eight tallies, so
        // lines with 8 or more hits are not tallied, as in the bonus path.
        return std::min<std::uint32_t>(count, 8);
    };
    // Counted four ways: most lines have the same few hits, and one counter for them all would
    // make each line wait for the one before.
    std::array<std::array<std::uint32_t, 9>, 4> counters{};
    std::size_t line = first;
    for (; line + 4 <= last; line += 4) {
        for (std::size_t way = 0; way < 4; ++way) ++counters[way][hits(line + way)];
    }
    for (; line < last; ++line) ++counters[0][hits(line)];
    // The four ways are summed only here, once per call, rather than once per line.
    for (std::size_t hit = 0; hit < tallies.size(); ++hit) {
        for (const auto& way : counters) tallies[hit] += way[hit];
    }
}
}  // namespace

std::expected<PrizeCheckOutcome, FilterFailure> CheckTickets(const TicketStore& store,
                                                             std::span<const std::int16_t> drawn,
                                                             const FilterControl& control) {
    return CheckTicketsWithBonus(store, drawn, {}, control);
}

std::expected<PrizeCheckOutcome, FilterFailure> CheckTicketsWithBonus(const TicketStore& store,
                                                                      std::span<const std::int16_t> drawn,
                                                                      std::span<const std::int16_t> bonus,
                                                                      const FilterControl& control) {
    // Tallies and the drawings live in outcome; workers add to the tallies only under
    // talliesMutex.
    const std::size_t count = store.Count();
    PrizeCheckOutcome outcome;
    outcome.drawing = PrizeDrawing(drawn);
    outcome.bonus = PrizeDrawing(DrawnBonus(bonus));
    constexpr std::size_t kChunk = 1 << 16;
    const std::size_t chunkCount = (count + kChunk - 1) / kChunk;
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stopped{false};
    std::mutex talliesMutex;
    // Read without ordering; a cancel is seen at the next chunk boundary, not inside a chunk.
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };
    const PrizeDrawing& drawing = outcome.drawing;
    const auto work = [&](bool reportsProgress) {
        Tallies tallies{};
        Tallies bonusTallies{};
        const auto addTallies = [&] {
            const std::lock_guard lock(talliesMutex);
            for (std::size_t hit = 0; hit < tallies.size(); ++hit) {
                outcome.tallies[hit] += tallies[hit];
                outcome.bonusTallies[hit] += bonusTallies[hit];
            }
        };
        // stopped lets one worker's view of a cancel end every worker's loop before it claims
        // another chunk.
        while (!stopped.load(std::memory_order_relaxed)) {
            if (cancelled()) {
                stopped = true;
                // This worker returns without merging its tallies. The other workers merge theirs,
                // but the check after the join reports Cancelled while the flag is still set.
                return;
            }
            // fetch_add gives each chunk index to exactly one worker. Indexes past chunkCount end
            // that worker's loop.
            const std::size_t chunk = nextChunk.fetch_add(1);
            if (chunk >= chunkCount) break;
            const std::size_t first = chunk * kChunk;
            const std::size_t last = std::min(count, first + kChunk);
            // Only a check with bonus numbers reads every line's text; otherwise the bit-counting
            // kernel works from the masks alone.
            if (outcome.HasBonus()) {
                VisitPrizeLines(store, outcome, first, last, [&](const PrizeLineHits& line) {
                    if (line.hits >= tallies.size()) return;
                    ++tallies[line.hits];
                    if (line.bonusHits > 0) ++bonusTallies[line.hits];
                });
            } else {
                CheckLines(store, drawing, first, last, tallies);
            }
            const std::int64_t total =
                done.fetch_add(static_cast<std::int64_t>(last - first)) + static_cast<std::int64_t>(last - first);
            if (reportsProgress && control.progress) control.progress(total, static_cast<std::int64_t>(count));
        }
        addTallies();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than chunks. With 8 cores, no thread count set and 100000 lines, there
    // are 2 chunks and so 2 threads. An empty store gives 0 chunks and one thread, which merges
    // zero tallies.
    const int threadCount = std::clamp(control.threads > 0 ? control.threads : static_cast<int>(cores), 1,
                                       static_cast<int>(std::max<std::size_t>(chunkCount, 1)));
    {
        // The jthreads join when this block ends, so every worker has merged its tallies before
        // the outcome is returned.
        std::vector<std::jthread> helpers;
        for (int helper = 1; helper < threadCount; ++helper) {
            try {
                helpers.emplace_back(work, false);
            } catch (const std::system_error&) {
                // If a thread cannot be started, the ones already running and the calling thread
                // still take every remaining chunk between them.
                break;
            }
        }
        // The calling thread is itself a worker and the only one that reports progress.
        work(true);
    }
    if (cancelled()) return std::unexpected(FilterFailure::Cancelled);
    return outcome;
}

std::expected<PrizeTallies, TicketStoreError> CheckTicketFile(
    const std::filesystem::path& file, std::span<const std::int16_t> drawn,
    const std::function<void(std::string_view, std::uint32_t)>& line, const TicketStoreControl& control) {
    const auto opened = TicketFile::Open(file);
    if (!opened) return std::unexpected(opened.error());
    // The file's lines are counted against the main numbers only; no bonus is read here.
    const PrizeDrawing drawing(drawn);
    PrizeTallies tallies{};
    const auto read = opened->ReadLines(control, [&](const TicketLineBatch& batch) {
        std::uint32_t begin = 0;
        for (std::size_t at = 0; at < batch.ends.size(); ++at) {
            // ends are offsets just past each line end within batch.text, so each line runs from
            // the previous end to its own.
            const std::string_view text = TicketLineText(batch.text.substr(begin, batch.ends[at] - begin));
            begin = batch.ends[at];
            const std::uint32_t hits = drawing.Hits(batch.masks[at], text);
            // Lines with 8 or more hits still reach `line` but are left out of the tallies.
            if (hits < tallies.size()) ++tallies[hits];
            line(text, hits);
        }
        // Returning true keeps ReadLines going to the end of the file.
        return true;
    });
    if (!read) return std::unexpected(read.error());
    return tallies;
}

std::expected<std::vector<std::uint32_t>, FilterFailure> PrizeRows(const TicketStore& store,
                                                                   const PrizeCheckOutcome& outcome,
                                                                   PrizeRowChoice choice,
                                                                   const FilterControl& control) {
    // Rows are 32-bit, so lines past the largest 32-bit value are left out of the view.
    const std::size_t count = std::min<std::size_t>(store.Count(), std::numeric_limits<std::uint32_t>::max());
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };
    // Each line's place key: hits (8 for more) and whether it hit a bonus number; 255 for a
    // line the view leaves out. Then a counting sort, which keeps file order within a key.
    constexpr std::uint8_t kLeftOut = 255;
    std::vector<std::uint8_t> keys(count, kLeftOut);
    // Keys run from 0 to 17: hits 0..8 times two, plus one for a bonus hit.
    std::array<std::size_t, 18> perKey{};
    constexpr std::size_t kChunk = 1 << 16;
    for (std::size_t first = 0; first < count; first += kChunk) {
        if (cancelled()) return std::unexpected(FilterFailure::Cancelled);
        const std::size_t last = std::min(count, first + kChunk);
        const auto place = [&](std::size_t line, std::uint32_t hits, std::uint32_t bonusHits) {
            // A negative leastHits acts as 0, so every line is placed.
            if (hits < static_cast<std::uint32_t>(std::max(choice.leastHits, 0))) return;
            // With 5 hits and a bonus hit the key is 11; with 12 hits and none it is 16.
            const auto key = static_cast<std::uint8_t>(std::min<std::uint32_t>(hits, 8) * 2 + (bonusHits > 0 ? 1 : 0));
            keys[line] = key;
            ++perKey[key];
        };
        if (outcome.HasBonus()) {
            VisitPrizeLines(store, outcome, first, last,
                            [&](const PrizeLineHits& line) { place(line.line, line.hits, line.bonusHits); });
        } else {
            // Without bonus numbers the hits come from masks, and the line text is read only for
            // irregular lines.
            for (std::size_t line = first; line < last; ++line) place(line, outcome.Hits(store, line), 0);
        }
        if (control.progress) control.progress(static_cast<std::int64_t>(last), static_cast<std::int64_t>(count));
    }
    std::size_t shown = 0;
    for (std::size_t lines : perKey) shown += lines;
    std::vector<std::uint32_t> rows(shown);
    // Where each key's lines start: in file order every key shares one run.
    std::array<std::size_t, 18> next{};
    // Starts are given from key 17 down. If keys 11 and 10 hold 2 and 3 lines and no higher key
    // holds any, key 11 starts at 0 and key 10 at 2.
    if (choice.mostHitsFirst) {
        std::size_t at = 0;
        for (std::size_t key = perKey.size(); key-- > 0;) {
            next[key] = at;
            at += perKey[key];
        }
    }
    std::size_t inOrder = 0;
    // The pass goes in file order, so lines that share a key keep their file order.
    for (std::size_t line = 0; line < count; ++line) {
        if (keys[line] == kLeftOut) continue;
        std::size_t& at = choice.mostHitsFirst ? next[keys[line]] : inOrder;
        rows[at++] = static_cast<std::uint32_t>(line);
    }
    return rows;
}

std::expected<void, std::string> SavePrizeRows(const std::filesystem::path& file, const TicketStore& store,
                                               const PrizeCheckOutcome& outcome, std::span<const std::uint32_t> rows,
                                               const std::function<std::string(const PrizeLineHits&)>& text,
                                               const FilterControl& control) {
    // A writer that returns false may mean a cancel or a failed write; this flag tells the two
    // apart.
    bool cancelledSave = false;
    const auto written = ReplaceFile(file, [&](std::ostream& out) {
        constexpr std::size_t kChunk = 1 << 14;
        std::string lines;
        for (std::size_t first = 0; first < rows.size(); first += kChunk) {
            if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
                cancelledSave = true;
                return false;
            }
            const std::size_t last = std::min(rows.size(), first + kChunk);
            lines.clear();
            // Rows in file order come from one read of their stretch; sorted rows one by one.
            for (std::size_t row = first; row < last;) {
                // Runs of consecutive rows are read in one visit. Rows 10, 11, 12, 40 give one
                // visit of 10..12 and then one of 40.
                std::size_t end = row + 1;
                while (end < last && rows[end] == rows[end - 1] + 1) ++end;
                // The last row is widened to size_t before adding one, so a row of the largest
                // 32-bit value does not wrap.
                VisitPrizeLines(store, outcome, rows[row], static_cast<std::size_t>(rows[end - 1]) + 1,
                                [&](const PrizeLineHits& line) {
                                    lines += text(line);
                                    lines += "\r\n";
                                });
                row = end;
            }
            // One write per chunk of up to 16384 rows, then a check of the stream.
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            if (!out) return false;
            if (control.progress)
                control.progress(static_cast<std::int64_t>(last), static_cast<std::int64_t>(rows.size()));
        }
        return true;
    });
    if (cancelledSave) return std::unexpected(std::string("cancelled"));
    // The result of ReplaceFile is passed on as it is when there was no cancel.
    return written;
}

std::string PrizeLine(std::string_view line, std::uint32_t hits, std::string_view hitWord,
                      std::string_view numbersWord) {
    // For ("1) 01 02", 3, "hits", "numbers") this gives "1) 01 02   hits 3 numbers".
    std::string text(line);
    text += "   ";
    text += hitWord;
    text += ' ';
    text += std::to_string(hits);
    text += ' ';
    text += numbersWord;
    return text;
}

std::string PrizeSummary(std::span<const std::int16_t> drawn, int match, const std::array<std::int64_t, 8>& tallies,
                         const MessageLookup& text) {
    const auto tally = [&](const char* key, int hits) {
        // Each tally line is the key's text, the count of lines with that many hits, and
        // message9's text.
        return text(key) + " " + std::to_string(tallies[static_cast<std::size_t>(hits)]) + " " + text("message9");
    };
    std::string summary = text("message5");
    // Only the first `match` drawn numbers are listed, and no more than are given. A 0 at a
    // position prints as a blank alone.
    for (int position = 0; position < std::min<int>(match, static_cast<int>(drawn.size())); ++position) {
        const std::int16_t number = drawn[static_cast<std::size_t>(position)];
        if (number != 0) summary += std::to_string(number);
        summary += ' ';
    }
    summary += "\r\n";
    // Tally lines above 4 hits appear only for games that draw that many; with match 6, the lines
    // are for 6, 5 and 4 hits, then a blank line, then 3, 2, 1 and 0.
    if (match == 7) summary += "\r\n" + tally("message77", 7);
    if (match == 6 || match == 7) summary += "\r\n" + tally("message6", 6);
    if (match >= 5 && match <= 7) summary += "\r\n" + tally("message7", 5);
    summary += "\r\n" + tally("message8", 4);
    summary += "\r\n\r\n" + tally("message10", 3);
    summary += "\r\n" + tally("message11", 2);
    summary += "\r\n" + tally("message12", 1);
    summary += "\r\n" + tally("message13", 0);
    return summary;
}

}  // namespace tesseron
