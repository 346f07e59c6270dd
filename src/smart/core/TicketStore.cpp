#include "smart/core/TicketStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace tesseron {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// The mask of the line text [begin, end), line end excluded; see kIrregularLine.
std::uint64_t LineMask(const char* begin, const char* end) {
    if (end != begin && end[-1] == '\r') --end;
    // The ticket text starts after the first ")". The save commands begin every line with
    // "(n)", found without a search; any other line is searched.
    const char* at = begin;
    if (at != end && *at == '(') {
        ++at;
        while (at != end && IsDigit(*at)) ++at;
        if (at == end || *at != ')') at = static_cast<const char*>(std::memchr(begin, ')', static_cast<std::size_t>(end - begin)));
    } else {
        at = static_cast<const char*>(std::memchr(begin, ')', static_cast<std::size_t>(end - begin)));
    }
    at = at == nullptr ? begin : at + 1;
    std::uint64_t mask = 0;
    bool anyNumber = false;
    while (at != end) {
        const char character = *at;
        if (character == ' ') {
            ++at;
            continue;
        }
        if (character == '+') break;  // the bonus part is not the ticket's
        if (!IsDigit(character)) return TicketStore::kIrregularLine;
        int value = character - '0';
        ++at;
        if (at != end && IsDigit(*at)) value = value * 10 + (*at++ - '0');
        if (at != end && *at != ' ' && *at != '+') return TicketStore::kIrregularLine;
        if (value > 62) return TicketStore::kIrregularLine;
        const std::uint64_t bit = std::uint64_t{1} << value;
        if ((mask & bit) != 0) return TicketStore::kIrregularLine;
        mask |= bit;
        anyNumber = true;
    }
    return anyNumber ? mask : std::uint64_t{1};  // an empty ticket text is the one number 0
}

// The line at `at` if it has the form the save commands write, "(n) dd dd ... dd" with up to
// eight distinct two-digit numbers 00..62 and its line end: its mask, and where its "\n" is.
// Reads at most 48 bytes from `at`, which the caller has.
bool PlainLine(const char* at, std::uint64_t& mask, const char*& lineEnd) {
    if (*at != '(') return false;
    ++at;
    if constexpr (std::endian::native == std::endian::little) {
        // The line number's digits eight bytes at a time: the high bit of a byte's lane is set
        // where the byte is not a digit (at or above 0x80, below '0' or above '9').
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const std::uint64_t low = word & kLow7;
        const std::uint64_t notDigit = (~(low + 0x5050505050505050ULL) | (low + 0x4646464646464646ULL) | word) & kHigh;
        at += notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
    }
    // Up to ten digits (more than a file under 4 GiB has lines).
    for (const char* const digitsEnd = at + 10; IsDigit(*at);) {
        if (++at == digitsEnd) return false;
    }
    if (*at++ != ')') return false;
    // Every group is read, and whether it was a plain number is decided once at the end:
    // a branch per digit would cost more than the reading.
    std::uint64_t numbers = 0;
    bool odd = false;
    int group = 0;
    for (; group < 8 && at[0] == ' '; ++group, at += 3) {
        const unsigned tens = static_cast<unsigned char>(at[1]) - unsigned{'0'};
        const unsigned ones = static_cast<unsigned char>(at[2]) - unsigned{'0'};
        const unsigned value = tens * 10 + ones;
        const std::uint64_t bit = std::uint64_t{1} << (value & 63);
        odd |= (tens > 9) | (ones > 9) | (value > 62) | ((numbers & bit) != 0);
        numbers |= bit;
    }
    if (odd || group == 0) return false;
    if (at[0] == '\r' && at[1] == '\n') {
        lineEnd = at + 1;
    } else if (at[0] == '\n') {
        lineEnd = at;
    } else {
        return false;
    }
    mask = numbers;
    return true;
}
}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    void* block = nullptr;
    if (bytes >= kLargePage) {
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        block = std::aligned_alloc(kLargePage, rounded);
        if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);
    } else {
        block = std::malloc(std::max<std::size_t>(bytes, 1));
    }
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void FreeLargeBlock(void* block) noexcept { std::free(block); }

void TicketStore::TakeLines(std::size_t to) {
    const char* begin = text_.get();
    const char* lineStart = begin + starts_.back();
    const char* end = begin + to;
    constexpr std::ptrdiff_t kPlainReach = 48;
    while (true) {
        std::uint64_t mask = 0;
        const char* lineEnd = nullptr;
        if (end - lineStart < kPlainReach || !PlainLine(lineStart, mask, lineEnd)) {
            lineEnd = static_cast<const char*>(std::memchr(lineStart, '\n', static_cast<std::size_t>(end - lineStart)));
            if (lineEnd == nullptr) break;
            mask = LineMask(lineStart, lineEnd);
        }
        masks_.push_back(mask);
        lineStart = lineEnd + 1;
        starts_.push_back(static_cast<std::uint32_t>(lineStart - begin));
    }
}

void TicketStore::Finish() {
    // A last line without its line end is a line; a line end at the very end starts none.
    if (starts_.back() != size_) {
        masks_.push_back(LineMask(text_.get() + starts_.back(), text_.get() + size_));
        starts_.push_back(static_cast<std::uint32_t>(size_));
    }
    if (starts_.size() == 1) starts_.clear();
}

TicketStore TicketStore::FromText(std::string_view text) {
    TicketStore store;
    store.text_.reset(static_cast<char*>(AllocateLargeBlock(text.size())));
    if (!text.empty()) std::memcpy(store.text_.get(), text.data(), text.size());
    store.size_ = text.size();
    store.starts_.push_back(0);
    store.TakeLines(store.size_);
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
        // Ticket lines of six numbers take 22 to 30 bytes: room for that many lines spares
        // the regrowth (and its brief double) without a copy to trim it afterwards.
        store.starts_.reserve(static_cast<std::size_t>(size / 26 + 2));
        store.masks_.reserve(static_cast<std::size_t>(size / 26 + 1));
        store.starts_.push_back(0);
        // Pieces small enough to be still in the cache when their lines are read.
        constexpr std::size_t kChunk = std::size_t{1} << 18;
        constexpr std::size_t kProgressStep = std::size_t{1} << 22;
        store.text_.reset(static_cast<char*>(AllocateLargeBlock(static_cast<std::size_t>(size))));
        std::size_t filled = 0;
        std::size_t reported = 0;
        while (filled < size) {
            if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
                return std::unexpected(TicketStoreError{"cancelled", true});
            }
            const std::size_t wanted = std::min<std::size_t>(kChunk, size - filled);
            const std::size_t read = std::fread(store.text_.get() + filled, 1, wanted, in.get());
            store.TakeLines(filled + read);
            filled += read;
            if (control.progress && (filled - reported >= kProgressStep || filled == size)) {
                reported = filled;
                control.progress(static_cast<std::int64_t>(filled), static_cast<std::int64_t>(size));
            }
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
