#pragma once
// The lines of a ticket file as the prize check lists them: each line trimmed of blanks, in
// file order, empty lines included. A file of every 6-of-49 ticket has 13,983,816 lines, so
// the lines lie back to back in one text with a 32-bit start per line; nothing else is kept.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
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
    std::string_view Line(std::size_t index) const {
        return std::string_view(text_).substr(starts_[index], starts_[index + 1] - starts_[index]);
    }
    std::size_t MemoryBytes() const { return text_.capacity() + starts_.capacity() * sizeof(std::uint32_t); }

private:
    // Appends the lines of `chunk`; a line cut by the chunk's end waits in `pending_`.
    void AddText(std::string_view chunk);
    void FinishText();
    void AddLine(std::string_view line);

    std::string text_;
    std::vector<std::uint32_t> starts_;  // Count() + 1 entries
    std::string pending_;
};

}  // namespace tesseron
