#pragma once
// The lines of a ticket file as the prize check lists them: each line trimmed of blanks, in
// file order, empty lines included. A file of every 6-of-49 ticket has 13,983,816 lines, so
// the file's text is kept as read with a 32-bit start per line, and a line is cut from its
// line end and trimmed when it is asked for. Each line's numbers are read once, while the
// file is loaded, into a 64-bit mask, so that checking the file against a drawing is a bit
// count per line.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

template <typename T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLargeBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { FreeLargeBlock(block); }
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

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
    // The same out of text in memory.
    static TicketStore FromText(std::string_view text);

    std::size_t Count() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::string_view Line(std::size_t index) const {
        std::string_view line(text_.get() + starts_[index], starts_[index + 1] - starts_[index]);
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        return line;
    }
    std::uint64_t NumberMask(std::size_t index) const { return masks_[index]; }
    std::size_t MemoryBytes() const {
        return size_ + starts_.capacity() * sizeof(std::uint32_t) + masks_.capacity() * sizeof(std::uint64_t);
    }

private:
    struct FreeText {
        void operator()(char* text) const { FreeLargeBlock(text); }
    };

    // Records the lines from the one that starts at starts_.back() on whose line end lies
    // before `to`, and their masks.
    void TakeLines(std::size_t to);
    void Finish();

    // The bytes as read: not a std::string, whose resize would first write the whole size
    // with zeros.
    std::unique_ptr<char[], FreeText> text_;
    std::size_t size_ = 0;
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> starts_;  // each line's first byte, then the text's end
    std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> masks_;   // each line's numbers, or kIrregularLine
};

}  // namespace tesseron
