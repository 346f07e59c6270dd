#pragma once
// The lines of a ticket file as the prize check lists them: each line trimmed of blanks, in
// file order, empty lines included. A file of every 6-of-49 ticket has 13,983,816 lines, so
// the store keeps no copy of the file's text: per line its numbers read into a 64-bit mask
// while the file is loaded (TicketLineReader.h), so that checking the file against a drawing
// is a bit count per line, and its length in a byte (with the start of every 64th line), so
// that a line shown on screen can be read from the file again. The few lines whose numbers
// need the general reading are kept as text. Nine bytes a line: a fresh process spends much
// of a load on the first touch of new memory.

#include "smart/core/LargeBlock.h"
#include "smart/core/TicketFile.h"
#include "smart/core/TicketLineReader.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesseron {

class TicketStore {
public:
    static constexpr std::uint64_t kIrregularLine = tesseron::kIrregularLine;

    // Reads the whole file. A file that cannot be read, is not a regular file, is larger than
    // 4 GiB, is shortened while it is read, or a cancelled load gives an error, and the
    // caller keeps the lines it had.
    static std::expected<TicketStore, TicketStoreError> Load(const std::filesystem::path& file,
                                                             const TicketStoreControl& control = {});
    // The same out of text in memory (copied).
    static TicketStore FromText(std::string_view text);

    TicketStore() = default;

    std::size_t Count() const { return masks_.size; }
    // The line, trimmed; read from the file for a loaded store, so a line of a file shortened
    // since the load comes back as far as the file still has it.
    std::string Line(std::size_t index) const;
    // visit(index, text) for the lines first .. last - 1, each trimmed as Line gives it, read
    // from the file at once: a pass over millions of lines does not read them one by one.
    void VisitLines(std::size_t first, std::size_t last,
                    const std::function<void(std::size_t, std::string_view)>& visit) const;
    // The line's mask, or kIrregularLine.
    std::uint64_t NumberMask(std::size_t index) const {
        const std::uint64_t mask = masks_.data[index];
        return (mask & kIrregularLine) != 0 ? kIrregularLine : mask;
    }
    // The trimmed text of a line whose mask is kIrregularLine, kept in memory.
    std::string_view IrregularLine(std::size_t index) const;
    std::size_t MemoryBytes() const {
        return copy_.size() + irregular_.capacity() + lengths_.capacity + masks_.capacity * sizeof(std::uint64_t) +
               blockStarts_.capacity() * sizeof(std::uint32_t) + longLines_.capacity() * sizeof(LongLine);
    }

private:
    // An array filled through raw pointers: room is reserved from an estimate of the line
    // count, and a push_back per line costs more than the parse of the line.
    template <typename T>
    struct LineArray {
        LargeBlockPtr<T> data;
        std::size_t size = 0;
        std::size_t capacity = 0;
        LineArray() = default;
        LineArray(LineArray&& other) noexcept
            : data(std::move(other.data)),
              size(std::exchange(other.size, 0)),
              capacity(std::exchange(other.capacity, 0)) {}
        LineArray& operator=(LineArray&& other) noexcept {
            data = std::move(other.data);
            size = std::exchange(other.size, 0);
            capacity = std::exchange(other.capacity, 0);
            return *this;
        }
        void Reserve(std::size_t count);  // at least `count` in all
    };

    // Appends a batch of lines; `total` is the size of the whole text, for the first reservation.
    void Take(const TicketLineBatch& batch, std::uint64_t total);

    std::optional<TicketFile> file_;  // where a loaded store's lines are read again
    std::string copy_;                // the text of a store made from text
    // The trimmed text of each irregular line after its 32-bit length; such a line's mask is
    // kIrregularLine with the offset of its text here in the low bits.
    std::string irregular_;
    static constexpr std::size_t kBlockLines = 64;
    static constexpr std::uint8_t kLongLine = 255;
    struct LongLine {
        std::size_t line;
        std::uint32_t length;
    };
    std::uint32_t Length(std::size_t line) const;

    LineArray<std::uint64_t> masks_;
    LineArray<std::uint8_t> lengths_;         // each line's bytes with its line end, or kLongLine
    std::vector<LongLine> longLines_;         // the lengths of kLongLine, by line
    std::vector<std::uint32_t> blockStarts_;  // the start of lines 0, 64, 128, ...
};

}  // namespace tesseron
