#pragma once
// The lines of a ticket file as the prize check lists them: each line trimmed of blanks, in
// file order, empty lines included. A file of every 6-of-49 ticket has 13,983,816 lines, so
// the file's text is kept as read with a 32-bit start per line, and a line is cut from its
// line end and trimmed when it is asked for; nothing else is kept.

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

class TicketStore {
public:
    // Reads the whole file. A file that cannot be read, is larger than 4 GiB, or a cancelled
    // load gives an error, and the caller keeps the lines it had.
    static std::expected<TicketStore, TicketStoreError> Load(const std::filesystem::path& file,
                                                             const TicketStoreControl& control = {});
    // The same out of text in memory.
    static TicketStore FromText(std::string_view text);

    std::size_t Count() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // The line as it stands in the file, line end included.
    std::string_view RawLine(std::size_t index) const {
        return std::string_view(text_.get() + starts_[index], starts_[index + 1] - starts_[index]);
    }
    std::string_view Line(std::size_t index) const {
        std::string_view line(text_.get() + starts_[index], starts_[index + 1] - starts_[index]);
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        return line;
    }
    std::size_t MemoryBytes() const { return size_ + starts_.capacity() * sizeof(std::uint32_t); }

private:
    // Records the starts of the lines that follow the line ends in text_[from, to).
    void FindLineStarts(std::size_t from, std::size_t to);
    void Finish();

    // The bytes as read: not a std::string, whose resize would first write the whole size
    // with zeros.
    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::vector<std::uint32_t> starts_;  // each line's first byte, then the text's end
};

}  // namespace tesseron
