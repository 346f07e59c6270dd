#pragma once
// A ticket file read piece by piece through one buffer, its lines cut and their masks read
// (TicketLineReader.h) as they pass: nothing of the file stays in memory but what the reader
// of the pieces keeps. Only a regular file under 4 GiB is read; a file that another program
// shortens while it is read is a failed read, never lines of zero bytes.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tesseron {

struct TicketStoreError {
    std::string message;
    bool cancelled = false;
};

struct TicketStoreControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::int64_t, std::int64_t)> progress;  // bytes read, file size
};

// Whole lines of the file, in order.
struct TicketLineBatch {
    std::string_view text;                 // the lines' bytes, line ends included
    std::uint64_t offset = 0;              // of text[0] in the file
    std::span<const std::uint32_t> ends;   // per line: just past its line end, within text
    std::span<const std::uint64_t> masks;  // per line: its mask, or kIrregularLine
};

class TicketFile {
public:
    // Opens a regular file for reading (a FIFO or a device is refused without blocking).
    static std::expected<TicketFile, TicketStoreError> Open(const std::filesystem::path& file);

    TicketFile(TicketFile&& other) noexcept;
    TicketFile& operator=(TicketFile&& other) noexcept;
    TicketFile(const TicketFile&) = delete;
    TicketFile& operator=(const TicketFile&) = delete;
    ~TicketFile();

    // The size when opened: the reading stops there.
    std::uint64_t Size() const { return size_; }
    const std::filesystem::path& Path() const { return path_; }

    // Reads the whole file from its start and hands over its lines a batch at a time; a last
    // line without a line end comes last, as a batch of its own. `take` returning false stops
    // the reading (no error).
    std::expected<void, TicketStoreError> ReadLines(const TicketStoreControl& control,
                                                    const std::function<bool(const TicketLineBatch&)>& take) const;

    // `length` bytes from `offset`; fewer when the file has been shortened since.
    std::string ReadAt(std::uint64_t offset, std::size_t length) const;

private:
    TicketFile(std::filesystem::path path, int descriptor, std::uint64_t size)
        : path_(std::move(path)), descriptor_(descriptor), size_(size) {}

    std::filesystem::path path_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace tesseron
