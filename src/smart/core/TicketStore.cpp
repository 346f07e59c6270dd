/*
 * Builds a TicketStore out of batches of parsed lines, whether they come from a file being read or
 * from text in memory, and reads lines back out of it. Take appends each batch's masks and
 * per-line lengths, records the text offset of every 64th line in blockStarts_, moves lengths of
 * 255 or more into longLines_, and copies the trimmed text of irregular lines into irregular_.
 * Line and VisitLines rebuild a line's offset by summing lengths from its block start, then read
 * the bytes from the file or from copy_. Take must receive the batches in text order, each one
 * starting where the last one ended.
 */
#include "smart/core/TicketStore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace tesseron {

template <typename T>
void TicketStore::LineArray<T>::Reserve(std::size_t count) {
    // Grows by at least half the capacity: with room for 1000, a need of 1010 reserves 1500. Only
    // the first `size` elements are copied over.
    if (count <= capacity) return;
    // A short estimate grows by half at a time, not by what one batch needs.
    count = std::max(count, capacity + capacity / 2);
    LargeBlockPtr<T> grown(static_cast<T*>(AllocateLargeBlock(count * sizeof(T))));
    if (size != 0) std::memcpy(grown.get(), data.get(), size * sizeof(T));
    data = std::move(grown);
    capacity = count;
}

void TicketStore::Take(const TicketLineBatch& batch, std::uint64_t total) {
    const std::size_t count = batch.ends.size();
    // At the first batch: 4096 lines in 81,920 bytes give 0.05 lines a byte, so a 1,000,000-byte
    // text reserves 0.05 × 1,000,000 × 1.125 + 16 = 56,266. The cap of total + 1 holds because
    // each line but the last needs at least its "\n".
    if (masks_.capacity == 0) {
        // Room for the whole text at the first batch's density, and an eighth more: lines grow
        // longer with their numbers, and room never written costs no memory.
        const double perByte =
            static_cast<double>(count) / static_cast<double>(std::max<std::size_t>(batch.text.size(), 1));
        const auto estimate = static_cast<std::size_t>(perByte * static_cast<double>(total) * 1.125) + 16;
        masks_.Reserve(std::min<std::size_t>(estimate, total + 1));
        lengths_.Reserve(std::min<std::size_t>(estimate, total + 1));
        blockStarts_.reserve(std::min<std::size_t>(estimate, total + 1) / kBlockLines + 1);
    }
    // Later batches beyond the estimate go through Reserve's growth by half.
    masks_.Reserve(masks_.size + count);
    lengths_.Reserve(lengths_.size + count);
    std::uint64_t* const masks = masks_.data.get() + masks_.size;
    std::uint8_t* const lengths = lengths_.data.get() + lengths_.size;
    std::memcpy(masks, batch.masks.data(), count * sizeof(std::uint64_t));
    // Offsets within batch.text: each entry of batch.ends is just past a "\n", so a length
    // includes its line end.
    std::uint32_t begin = 0;
    for (std::size_t line = 0; line < count; ++line) {
        const std::uint32_t length = batch.ends[line] - begin;
        const std::size_t index = masks_.size + line;
        if (index % kBlockLines == 0) blockStarts_.push_back(static_cast<std::uint32_t>(batch.offset) + begin);
        // Lines are appended in index order, so longLines_ stays sorted by line for the binary
        // search in Length.
        if (length >= kLongLine) {
            lengths[line] = kLongLine;
            longLines_.push_back({index, length});
        } else {
            lengths[line] = static_cast<std::uint8_t>(length);
        }
        // The reader gives an irregular line bit 63 alone, so the comparison is exact. The low
        // bits then point at the line's 32-bit length prefix in irregular_, and NumberMask hides
        // them again.
        if (masks[line] == kIrregularLine) {
            const std::string_view text = TicketLineText(batch.text.substr(begin, length));
            masks[line] = kIrregularLine | irregular_.size();
            const auto size = static_cast<std::uint32_t>(text.size());
            irregular_.append(reinterpret_cast<const char*>(&size), sizeof size);
            irregular_.append(text);
        }
        begin = batch.ends[line];
    }
    masks_.size += count;
    lengths_.size += count;
}

// A byte below 255 is the length itself; the marker sends the lookup to a binary search of
// longLines_.
std::uint32_t TicketStore::Length(std::size_t line) const {
    const std::uint8_t length = lengths_.data[line];
    if (length != kLongLine) return length;
    const auto found = std::lower_bound(longLines_.begin(), longLines_.end(), line,
                                        [](const LongLine& entry, std::size_t wanted) { return entry.line < wanted; });
    return found->length;
}

std::string_view TicketStore::IrregularLine(std::size_t index) const {
    const std::size_t at = static_cast<std::size_t>(masks_.data[index] & ~kIrregularLine);
    std::uint32_t length = 0;
    std::memcpy(&length, irregular_.data() + at, sizeof length);
    return std::string_view(irregular_).substr(at + sizeof length, length);
}

std::string TicketStore::Line(std::size_t index) const {
    std::uint32_t begin = blockStarts_[index / kBlockLines];
    for (std::size_t line = index - index % kBlockLines; line < index; ++line) begin += Length(line);
    const std::uint32_t length = Length(index);
    if (!file_) return std::string(TicketLineText(std::string_view(copy_).substr(begin, length)));
    return std::string(TicketLineText(file_->ReadAt(begin, length)));
}

void TicketStore::VisitLines(std::size_t first, std::size_t last,
                             const std::function<void(std::size_t, std::string_view)>& visit) const {
    last = std::min(last, Count());
    if (first >= last) return;
    // The whole range is read in one piece: its start comes from the first line's block, and its
    // size is the sum of the lengths.
    std::uint64_t begin = blockStarts_[first / kBlockLines];
    for (std::size_t line = first - first % kBlockLines; line < first; ++line) begin += Length(line);
    std::uint64_t length = 0;
    for (std::size_t line = first; line < last; ++line) length += Length(line);
    const std::string read = file_ ? file_->ReadAt(begin, static_cast<std::size_t>(length)) : std::string();
    const std::string_view text =
        file_ ? std::string_view(read) : std::string_view(copy_).substr(std::min<std::size_t>(begin, copy_.size()));
    std::size_t at = 0;
    for (std::size_t line = first; line < last; ++line) {
        const std::uint32_t size = Length(line);
        // A file shortened since the load gives what it still has, as Line does.
        const std::string_view piece = at < text.size() ? text.substr(at, size) : std::string_view();
        at += size;
        visit(line, TicketLineText(piece));
    }
}

// Reads in batches of 4096 lines until ReadTicketLines finds no further "\n". Each batch's offset
// is the number of bytes consumed before it.
TicketStore TicketStore::FromText(std::string_view text) {
    TicketStore store;
    store.copy_.assign(text);
    constexpr std::size_t kBatch = 4096;
    std::vector<std::uint32_t> ends(kBatch);
    std::vector<std::uint64_t> masks(kBatch);
    std::size_t consumed = 0;
    while (true) {
        TicketLinesOut out{ends.data(), masks.data(), kBatch, 0};
        const std::string_view rest = std::string_view(store.copy_).substr(consumed);
        const std::size_t used = ReadTicketLines(rest, out);
        if (out.written == 0) break;
        store.Take({rest.substr(0, used), consumed, {ends.data(), out.written}, {masks.data(), out.written}},
                   text.size());
        consumed += used;
    }
    // A last line without a "\n" is taken on its own: for "01 02\n03", the loop consumes 6 bytes,
    // and "03" becomes one more line with length 2.
    if (consumed != text.size()) {
        const std::string_view last = std::string_view(store.copy_).substr(consumed);
        ends[0] = static_cast<std::uint32_t>(last.size());
        masks[0] = TicketLineMask(last);
        store.Take({last, consumed, {ends.data(), 1}, {masks.data(), 1}}, text.size());
    }
    return store;
}

// Each batch goes straight into Take, and the callback returns true to keep reading. The file is
// kept only after a complete read, so that Line can read lines from it again. An allocation
// failure that surfaces as std::bad_alloc becomes an error, not a crash.
std::expected<TicketStore, TicketStoreError> TicketStore::Load(const std::filesystem::path& file,
                                                               const TicketStoreControl& control) {
    auto opened = TicketFile::Open(file);
    if (!opened) return std::unexpected(opened.error());
    try {
        TicketStore store;
        const std::uint64_t total = opened->Size();
        const auto read = opened->ReadLines(control, [&](const TicketLineBatch& batch) {
            store.Take(batch, total);
            return true;
        });
        if (!read) return std::unexpected(read.error());
        store.file_ = std::move(*opened);
        return store;
    } catch (const std::bad_alloc&) {
        return std::unexpected(TicketStoreError{file.string() + ": not enough memory for the file"});
    }
}

}  // namespace tesseron
