#include "smart/core/TicketStore.h"

#include "filter/core/BitCountingKernel.h"

#include <fcntl.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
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

// The bit of each two-digit number 00..62 by its two bytes as they lie in memory, read as
// one 16-bit word; every other pair of bytes has no bit.
const std::uint64_t* PairBits() {
    static const auto* const table = [] {
        static std::uint64_t bits[65536];
        for (unsigned value = 0; value <= 62; ++value) {
            const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
            std::uint16_t pair = 0;
            std::memcpy(&pair, digits, sizeof pair);
            bits[pair] = std::uint64_t{1} << value;
        }
        return bits;
    }();
    return table;
}

// The line from `at` to its "\n" at `lineEnd` if it has the form the save commands write,
// "(n) dd dd ... dd" with up to eight distinct two-digit numbers 00..62: its mask. Reads at
// most 48 bytes from `at`, which the caller has; `pairBits` is PairBits().
bool PlainLine(const char* at, const char* lineEnd, const std::uint64_t* pairBits, std::uint64_t& mask) {
    if (*at != '(') return false;
    ++at;
    // Up to ten digits (more than a file under 4 GiB has lines); a longer number is left to
    // the general reading, which keeps the groups below within the 48 bytes.
    const char* const digitsEnd = at + 10;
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
    while (IsDigit(*at)) {
        if (++at == digitsEnd) return false;
    }
    if (*at++ != ')') return false;
    // The groups " dd" fill the line up to its line end: their count follows from the length.
    const char* const textEnd = lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
    const auto length = static_cast<std::size_t>(textEnd - at);
    constexpr std::uint32_t kGroupLengths = 0x1249248;  // 3, 6, .., 24
    if (length > 24 || ((kGroupLengths >> length) & 1) == 0) return false;
    const std::size_t groups = length / 3;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const auto blanks =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), blank))) |
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)), blank)))
            << 16;
    constexpr std::uint32_t kBlankPlaces = 0x249249;  // bytes 0, 3, .., 21
    const std::uint32_t wanted = kBlankPlaces & ((std::uint32_t{1} << length) - 1);
    if ((blanks & wanted) != wanted) return false;
#else
    for (std::size_t group = 0; group < groups; ++group) {
        if (at[3 * group] != ' ') return false;
    }
#endif
    // Each group's two digits name their bit in one look-up; a pair that is not two digits,
    // or a number over 62, has none, as a number written twice adds none: either way the
    // line has fewer bits than groups.
    std::uint64_t bits = 0;
#pragma GCC unroll 8
    for (std::size_t group = 0; group < 8; ++group) {
        if (group < groups) {
            std::uint16_t pair = 0;
            std::memcpy(&pair, at + 3 * group + 1, sizeof pair);
            bits |= pairBits[pair];
        }
    }
    if (static_cast<std::size_t>(std::popcount(bits)) != groups) return false;
    mask = bits;
    return true;
}

// Bit i set where at[i] is a line end, for i < 64.
std::uint64_t LineEnds(const char* at) {
#if defined(__SSE2__)
    const __m128i lineEnd = _mm_set1_epi8('\n');
    std::uint64_t ends = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
        ends |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnd))))
                << (16 * part);
    }
    return ends;
#else
    std::uint64_t ends = 0;
    for (int i = 0; i < 64; ++i) ends |= static_cast<std::uint64_t>(at[i] == '\n') << i;
    return ends;
#endif
}

// A ticket file is mapped rather than copied: a copy costs a fresh, zeroed page for every page
// of the file and the copy itself. A mapping has a price of its own: when another program
// shortens the file, reading a page past the new end raises SIGBUS. The handler below answers
// SIGBUS in the ranges of live mappings by mapping a page of zeros over the page that faulted,
// so that those lines read as zero bytes; any other SIGBUS goes where it went before.
//
// The ranges are a fixed table read without locks, since the handler may run at any point of
// any thread. A store that finds the table full reads its file instead.
struct MappedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::size_t> length{0};
    std::atomic<bool> faulted{false};  // a page was replaced by zeros
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
constexpr std::size_t kMappedRangeSlots = 64;
MappedRange mappedRanges[kMappedRangeSlots];
struct sigaction previousBusAction {};
std::uintptr_t pageSize = 4096;

bool RegisterRange(const void* begin, std::size_t length) {
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    for (MappedRange& range : mappedRanges) {
        std::uintptr_t expected = 0;
        if (range.begin.compare_exchange_strong(expected, address, std::memory_order_acq_rel)) {
            range.faulted.store(false, std::memory_order_relaxed);
            range.length.store(length, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void UnregisterRange(const void* begin) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    for (MappedRange& range : mappedRanges) {
        if (range.begin.load(std::memory_order_acquire) == address) {
            range.length.store(0, std::memory_order_release);
            range.begin.store(0, std::memory_order_release);
            return;
        }
    }
}

MappedRange* FindMappedRange(std::uintptr_t address) {
    for (MappedRange& range : mappedRanges) {
        const std::uintptr_t begin = range.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin) continue;
        if (address - begin < range.length.load(std::memory_order_acquire)) return &range;
    }
    return nullptr;
}

// Whether a page of the mapping at `begin` has read as zeros since it was registered.
bool RangeFaulted(const void* begin) {
    MappedRange* range = FindMappedRange(reinterpret_cast<std::uintptr_t>(begin));
    return range != nullptr && range->faulted.load(std::memory_order_acquire);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    // si_code > 0: raised by the kernel for an access, not sent by a program.
    if (info != nullptr && info->si_code > 0) {
        const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
        if (MappedRange* range = FindMappedRange(address)) {
            range->faulted.store(true, std::memory_order_release);
            void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
            if (::mmap(page, pageSize, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED) {
                errno = savedErrno;
                return;  // the access is made again and reads zeros
            }
        }
    }
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 && previousBusAction.sa_sigaction != nullptr) {
        previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
    } else if (previousBusAction.sa_handler == SIG_DFL || (info != nullptr && info->si_code > 0)) {
        // The default action (a fault cannot be ignored either): the signal raised again is
        // delivered once this handler returns, with the handler no longer in place.
        ::signal(SIGBUS, SIG_DFL);
        ::raise(SIGBUS);
    }
    errno = savedErrno;
}

bool InstallBusHandler() {
    static const bool installed = [] {
        const long size = ::sysconf(_SC_PAGESIZE);
        if (size > 0) pageSize = static_cast<std::uintptr_t>(size);
        if (::sigaction(SIGBUS, nullptr, &previousBusAction) != 0) return false;
        struct sigaction action {};
        action.sa_sigaction = &OnBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    return installed;
}

// Room for the lines of a text of `total` bytes from the line ends of its first `sample`.
std::size_t EstimateLines(std::string_view sample, std::size_t total) {
    std::size_t lines = 0;
    for (const char* at = sample.data(), *end = at + sample.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at) {
        ++lines;
    }
    if (sample.size() >= total) return lines + 1;
    // An eighth more than the sample's density: lines grow longer with their numbers, and room
    // that is never written costs no memory.
    const double perByte = static_cast<double>(lines + 1) / static_cast<double>(std::max<std::size_t>(sample.size(), 1));
    return std::min<std::size_t>(total + 1, static_cast<std::size_t>(perByte * static_cast<double>(total) * 1.125) + 16);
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

template <typename T>
void TicketStore::LineArray<T>::Reserve(std::size_t count) {
    if (count <= capacity) return;
    // A short estimate grows by half at a time, not by what one piece of the text needs.
    count = std::max(count, capacity + capacity / 2);
    std::unique_ptr<T[], FreeBlock> grown(static_cast<T*>(AllocateLargeBlock(count * sizeof(T))));
    if (size != 0) std::memcpy(grown.get(), data.get(), size * sizeof(T));
    data = std::move(grown);
    capacity = count;
}

TicketStore::TicketStore(TicketStore&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      copy_(std::move(other.copy_)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappingLength_(std::exchange(other.mappingLength_, 0)),
      starts_(std::move(other.starts_)),
      masks_(std::move(other.masks_)) {}

TicketStore& TicketStore::operator=(TicketStore&& other) noexcept {
    if (this != &other) {
        ReleaseText();
        text_ = std::exchange(other.text_, nullptr);
        size_ = std::exchange(other.size_, 0);
        copy_ = std::move(other.copy_);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappingLength_ = std::exchange(other.mappingLength_, 0);
        starts_ = std::move(other.starts_);
        masks_ = std::move(other.masks_);
    }
    return *this;
}

TicketStore::~TicketStore() { ReleaseText(); }

void TicketStore::ReleaseText() noexcept {
    if (mapping_ != nullptr) {
        UnregisterRange(mapping_);
        ::munmap(mapping_, mappingLength_);
        mapping_ = nullptr;
        mappingLength_ = 0;
    }
    copy_.reset();
    text_ = nullptr;
    size_ = 0;
}

// Compiled for processors with a popcount (and one-step variable shifts) too, like the
// filter's loops: the parse of a plain line is a few dozen instructions, so each counts.
TESSERON_BIT_COUNTING_KERNEL
void TicketStore::TakeLines(std::size_t to) {
    const char* const begin = text_;
    const char* const end = begin + to;
    const char* lineStart = begin + starts_.data[starts_.size - 1];
    constexpr std::ptrdiff_t kPlainReach = 48;
    constexpr std::size_t kBlock = 64;
    // The line ends are found 64 bytes at a time, apart from the reading of the lines: the next
    // line's start then waits on no line's parse, and the parses of several lines overlap.
    const char* block = lineStart;
    const std::uint64_t* const pairBits = PairBits();
    while (true) {
        if (std::min(starts_.capacity - starts_.size, masks_.capacity - masks_.size) < kBlock) {
            const std::size_t more = std::max<std::size_t>(masks_.capacity / 2, 4 * kBlock);
            starts_.Reserve(starts_.capacity + more);
            masks_.Reserve(masks_.capacity + more);
        }
        std::uint32_t* startOut = starts_.data.get() + starts_.size;
        std::uint64_t* maskOut = masks_.data.get() + masks_.size;
        // Whole blocks while the room lasts; a block has at most kBlock line ends.
        std::uint64_t* const maskLimit = masks_.data.get() + masks_.capacity - kBlock;
        for (; end - block >= static_cast<std::ptrdiff_t>(kBlock) && maskOut <= maskLimit; block += kBlock) {
            for (std::uint64_t ends = LineEnds(block); ends != 0; ends &= ends - 1) {
                const char* const lineEnd = block + std::countr_zero(ends);
                std::uint64_t mask = 0;
                if (end - lineStart < kPlainReach || !PlainLine(lineStart, lineEnd, pairBits, mask)) mask = LineMask(lineStart, lineEnd);
                *maskOut++ = mask;
                lineStart = lineEnd + 1;
                *startOut++ = static_cast<std::uint32_t>(lineStart - begin);
            }
        }
        masks_.size = static_cast<std::size_t>(maskOut - masks_.data.get());
        starts_.size = static_cast<std::size_t>(startOut - starts_.data.get());
        if (end - block >= static_cast<std::ptrdiff_t>(kBlock)) continue;  // out of room
        // The last bytes, fewer than a block, with at most that many lines.
        starts_.Reserve(starts_.size + kBlock);
        masks_.Reserve(masks_.size + kBlock);
        while (const char* lineEnd = static_cast<const char*>(std::memchr(block, '\n', static_cast<std::size_t>(end - block)))) {
            masks_.data[masks_.size++] = LineMask(lineStart, lineEnd);
            lineStart = lineEnd + 1;
            starts_.data[starts_.size++] = static_cast<std::uint32_t>(lineStart - begin);
            block = lineStart;
        }
        return;
    }
}

void TicketStore::Finish() {
    // A last line without its line end is a line; a line end at the very end starts none.
    const std::uint32_t last = starts_.data[starts_.size - 1];
    if (last != size_) {
        starts_.Reserve(starts_.size + 1);
        masks_.Reserve(masks_.size + 1);
        masks_.data[masks_.size++] = LineMask(text_ + last, text_ + size_);
        starts_.data[starts_.size++] = static_cast<std::uint32_t>(size_);
    }
    if (starts_.size == 1) starts_.size = 0;
}

TicketStore TicketStore::FromText(std::string_view text) {
    TicketStore store;
    store.copy_.reset(static_cast<char*>(AllocateLargeBlock(text.size())));
    if (!text.empty()) std::memcpy(store.copy_.get(), text.data(), text.size());
    store.text_ = store.copy_.get();
    store.size_ = text.size();
    const std::size_t lines = EstimateLines(text, text.size());
    store.starts_.Reserve(lines + 1);
    store.masks_.Reserve(lines);
    store.starts_.data[store.starts_.size++] = 0;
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
    int descriptor = -1;
    do {
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return std::unexpected(TicketStoreError{file.string() + ": the file cannot be opened"});
    const std::unique_ptr<int, void (*)(int*)> closer(&descriptor, [](int* open) { ::close(*open); });
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };
    const auto unreadable = [&] { return std::unexpected(TicketStoreError{file.string() + ": the file cannot be read"}); };
    try {
        TicketStore store;
        const std::size_t total = static_cast<std::size_t>(size);
        constexpr std::size_t kProgressStep = std::size_t{1} << 22;
        if (total != 0 && InstallBusHandler()) {
            void* mapping = ::mmap(nullptr, total, PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (mapping != MAP_FAILED) {
                if (RegisterRange(mapping, total)) {
                    store.mapping_ = mapping;
                    store.mappingLength_ = total;
                    store.text_ = static_cast<const char*>(mapping);
                } else {
                    ::munmap(mapping, total);
                }
            }
        }
        if (store.mapping_ != nullptr) {
            // The lines straight from the mapping, a piece at a time for the cancel and the
            // progress.
            const std::size_t lines = EstimateLines(std::string_view(store.text_, std::min<std::size_t>(total, 1 << 18)), total);
            store.starts_.Reserve(lines + 1);
            store.masks_.Reserve(lines);
            store.starts_.data[store.starts_.size++] = 0;
            std::size_t taken = 0;
            while (taken < total) {
                if (cancelled()) return std::unexpected(TicketStoreError{"cancelled", true});
                taken = std::min(total, taken + kProgressStep);
                store.TakeLines(taken);
                if (control.progress) control.progress(static_cast<std::int64_t>(taken), static_cast<std::int64_t>(size));
            }
            store.size_ = total;
            // A file that shrank meanwhile ends where its bytes end: the pages past that end read
            // as zeros, and the lines cut from them are dropped.
            struct stat status {};
            if (::fstat(descriptor, &status) == 0 && status.st_size >= 0 && static_cast<std::size_t>(status.st_size) < total) {
                store.size_ = static_cast<std::size_t>(status.st_size);
                while (store.starts_.size > 1 && store.starts_.data[store.starts_.size - 1] > store.size_) {
                    --store.starts_.size;
                    --store.masks_.size;
                }
            } else if (RangeFaulted(store.mapping_)) {
                // Zeros where the file still has bytes: the pages could not be read (an I/O
                // error), which a load reports as the reading of the file would.
                return unreadable();
            }
            store.Finish();
            return store;
        }

        // A file that cannot be mapped is read into memory, in pieces small enough to be still
        // in the cache when their lines are read.
        constexpr std::size_t kChunk = std::size_t{1} << 18;
        store.copy_.reset(static_cast<char*>(AllocateLargeBlock(total)));
        store.text_ = store.copy_.get();
        std::size_t filled = 0;
        std::size_t reported = 0;
        while (filled < total) {
            if (cancelled()) return std::unexpected(TicketStoreError{"cancelled", true});
            const std::size_t wanted = std::min(kChunk, total - filled);
            std::size_t read = 0;
            while (read < wanted) {
                const ssize_t got = ::read(descriptor, store.copy_.get() + filled + read, wanted - read);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) return unreadable();
                if (got == 0) break;
                read += static_cast<std::size_t>(got);
            }
            if (filled == 0) {
                const std::size_t lines = EstimateLines(std::string_view(store.copy_.get(), read), total);
                store.starts_.Reserve(lines + 1);
                store.masks_.Reserve(lines);
                store.starts_.data[store.starts_.size++] = 0;
            }
            store.TakeLines(filled + read);
            filled += read;
            if (control.progress && (filled - reported >= kProgressStep || filled == total)) {
                reported = filled;
                control.progress(static_cast<std::int64_t>(filled), static_cast<std::int64_t>(size));
            }
            if (read < wanted) break;
        }
        if (filled == 0) {
            store.starts_.Reserve(1);
            store.starts_.data[store.starts_.size++] = 0;
        }
        // Bytes added after the size was taken are left for the next load; a file that shrank
        // meanwhile ends where its bytes end.
        store.size_ = filled;
        store.Finish();
        return store;
    } catch (const std::bad_alloc&) {
        return std::unexpected(TicketStoreError{file.string() + ": not enough memory for the file"});
    }
}

}  // namespace tesseron
