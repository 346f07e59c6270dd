#pragma once
// The lines of a ticket file as the prize check lists them: each line trimmed of blanks, in
// file order, empty lines included. A file of every 6-of-49 ticket has 13,983,816 lines, so
// the file's text is kept as it lies (mapped from the file where it can be) with a 32-bit
// start per line, and a line is cut from its line end and trimmed when it is asked for. Each
// line's numbers are read once, while the file is loaded, into a 64-bit mask, so that
// checking the file against a drawing is a bit count per line.
//
// A mapped file that another program shortens while it is mapped does not stop the program:
// the lines past its new end read as zero bytes (each as long as it was), their masks stay
// as they were read.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesseron {

struct TicketStoreError {
    std::string message;
    bool cancelled = false;
};

struct TicketStoreControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::int64_t, std::int64_t)> progress;  // bytes read, file size
};

// Memory for the store's large arrays, in large pages where the system offers them: a load
// of a large file otherwise spends much of its time on page faults.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block) noexcept;

class TicketStore {
public:
    // The mask of a line whose ticket numbers (as TicketNumbersText and VisitTicketNumbers
    // read them) are distinct numbers 0..62 written with one or two digits: bit v for number
    // v. Any other line (a repeated number, a larger one, a piece that is not plain digits)
    // is marked with this bit alone and needs the general reading.
    static constexpr std::uint64_t kIrregularLine = std::uint64_t{1} << 63;

    // Reads the whole file. A file that cannot be read, is larger than 4 GiB, or a cancelled
    // load gives an error, and the caller keeps the lines it had.
    static std::expected<TicketStore, TicketStoreError> Load(const std::filesystem::path& file,
                                                             const TicketStoreControl& control = {});
    // The same out of text in memory (copied).
    static TicketStore FromText(std::string_view text);

    TicketStore() = default;
    TicketStore(TicketStore&& other) noexcept;
    TicketStore& operator=(TicketStore&& other) noexcept;
    ~TicketStore();

    std::size_t Count() const { return starts_.size == 0 ? 0 : starts_.size - 1; }
    std::string_view Line(std::size_t index) const {
        const std::uint32_t* starts = starts_.data.get();
        std::string_view line(text_ + starts[index], starts[index + 1] - starts[index]);
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        return line;
    }
    std::uint64_t NumberMask(std::size_t index) const { return masks_.data[index]; }
    std::size_t MemoryBytes() const {
        return size_ + starts_.capacity * sizeof(std::uint32_t) + masks_.capacity * sizeof(std::uint64_t);
    }
    // Whether the text is the file's mapping rather than a copy.
    bool IsMapped() const { return mapping_ != nullptr; }

private:
    struct FreeBlock {
        void operator()(void* block) const { FreeLargeBlock(block); }
    };
    // An array filled through raw pointers: room is reserved from an estimate of the line
    // count, and a push_back per line costs more than the parse of the line.
    template <typename T>
    struct LineArray {
        std::unique_ptr<T[], FreeBlock> data;
        std::size_t size = 0;
        std::size_t capacity = 0;
        LineArray() = default;
        LineArray(LineArray&& other) noexcept
            : data(std::move(other.data)), size(std::exchange(other.size, 0)), capacity(std::exchange(other.capacity, 0)) {}
        LineArray& operator=(LineArray&& other) noexcept {
            data = std::move(other.data);
            size = std::exchange(other.size, 0);
            capacity = std::exchange(other.capacity, 0);
            return *this;
        }
        void Reserve(std::size_t count);  // at least `count` in all
    };

    // Records the lines from the one that starts at the last start on whose line end lies
    // before `to`, and their masks.
    void TakeLines(std::size_t to);
    void Finish();
    void ReleaseText() noexcept;

    const char* text_ = nullptr;   // the copy or the mapping
    std::size_t size_ = 0;
    // The bytes as read: not a std::string, whose resize would first write the whole size
    // with zeros.
    std::unique_ptr<char[], FreeBlock> copy_;
    void* mapping_ = nullptr;      // the file's mapping, registered against truncation
    std::size_t mappingLength_ = 0;
    LineArray<std::uint32_t> starts_;  // each line's first byte, then the text's end
    LineArray<std::uint64_t> masks_;   // each line's numbers, or kIrregularLine
};

}  // namespace tesseron
