#include "smart/core/TicketStore.h"

#include "common/NumberText.h"

#include <cstdio>
#include <limits>
#include <memory>

namespace tesseron {

void TicketStore::AddLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    text_.append(line);
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void TicketStore::AddText(std::string_view chunk) {
    if (starts_.empty()) starts_.push_back(0);
    while (!chunk.empty()) {
        const auto end = chunk.find('\n');
        if (end == std::string_view::npos) {
            pending_.append(chunk);
            return;
        }
        if (pending_.empty()) {
            AddLine(chunk.substr(0, end));
        } else {
            pending_.append(chunk.substr(0, end));
            AddLine(pending_);
            pending_.clear();
        }
        chunk.remove_prefix(end + 1);
    }
}

void TicketStore::FinishText() {
    if (starts_.empty()) starts_.push_back(0);
    if (!pending_.empty()) AddLine(pending_);
    pending_.clear();
    pending_.shrink_to_fit();
}

TicketStore TicketStore::FromText(std::string_view text) {
    TicketStore store;
    store.AddText(text);
    store.FinishText();
    return store;
}

std::expected<TicketStore, TicketStoreError> TicketStore::Load(const std::filesystem::path& file,
                                                               const TicketStoreControl& control) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be read"});
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        return std::unexpected(TicketStoreError{file.string() + ": the file is larger than 4 GiB"});
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be opened"});
    try {
        TicketStore store;
        store.text_.reserve(static_cast<std::size_t>(size));
        // A guess of 30 bytes a line (a 6-number ticket line with its number) spares most regrowth.
        store.starts_.reserve(static_cast<std::size_t>(size / 30 + 2));
        std::vector<char> buffer(std::size_t{1} << 20);
        std::int64_t done = 0;
        while (true) {
            if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
                return std::unexpected(TicketStoreError{"cancelled", true});
            }
            const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), in.get());
            if (read > 0) store.AddText(std::string_view(buffer.data(), read));
            done += static_cast<std::int64_t>(read);
            if (control.progress) control.progress(done, static_cast<std::int64_t>(size));
            if (read < buffer.size()) break;
        }
        if (std::ferror(in.get())) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be read"});
        store.FinishText();
        store.starts_.shrink_to_fit();
        return store;
    } catch (const std::bad_alloc&) {
        return std::unexpected(TicketStoreError{file.string() + ": not enough memory for the file"});
    }
}

}  // namespace tesseron
