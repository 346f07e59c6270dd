#include "smart/core/TicketStore.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace tesseron {

void TicketStore::FindLineStarts(std::size_t from, std::size_t to) {
    const char* begin = text_.get();
    const char* at = begin + from;
    const char* end = begin + to;
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
        ++at;
        starts_.push_back(static_cast<std::uint32_t>(at - begin));
    }
}

void TicketStore::Finish() {
    // A last line without its line end is a line; a line end at the very end starts none.
    if (starts_.empty()) starts_.push_back(0);
    if (starts_.back() != size_) starts_.push_back(static_cast<std::uint32_t>(size_));
    if (starts_.size() == 1) starts_.clear();
}

TicketStore TicketStore::FromText(std::string_view text) {
    TicketStore store;
    store.text_ = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(store.text_.get(), text.data(), text.size());
    store.size_ = text.size();
    store.starts_.push_back(0);
    store.FindLineStarts(0, store.size_);
    store.Finish();
    return store;
}

std::expected<TicketStore, TicketStoreError> TicketStore::Load(const std::filesystem::path& file,
                                                               const TicketStoreControl& control) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be read"});
    if (size >= std::numeric_limits<std::uint32_t>::max()) {
        return std::unexpected(TicketStoreError{file.string() + ": the file is larger than 4 GiB"});
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be opened"});
    try {
        TicketStore store;
        // Ticket lines of six numbers take 22 to 30 bytes: room for that many starts spares
        // the regrowth (and its brief double) without a copy to trim it afterwards.
        store.starts_.reserve(static_cast<std::size_t>(size / 26 + 2));
        store.starts_.push_back(0);
        constexpr std::size_t kChunk = std::size_t{1} << 22;
        store.text_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
        std::size_t filled = 0;
        while (filled < size) {
            if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
                return std::unexpected(TicketStoreError{"cancelled", true});
            }
            const std::size_t wanted = std::min<std::size_t>(kChunk, size - filled);
            const std::size_t read = std::fread(store.text_.get() + filled, 1, wanted, in.get());
            store.FindLineStarts(filled, filled + read);
            filled += read;
            if (control.progress) control.progress(static_cast<std::int64_t>(filled), static_cast<std::int64_t>(size));
            if (read < wanted) break;
        }
        // Bytes added after the size was taken are left for the next load; a file that shrank
        // meanwhile ends where its bytes end.
        store.size_ = filled;
        if (std::ferror(in.get())) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be read"});
        store.Finish();
        return store;
    } catch (const std::bad_alloc&) {
        return std::unexpected(TicketStoreError{file.string() + ": not enough memory for the file"});
    }
}

}  // namespace tesseron
