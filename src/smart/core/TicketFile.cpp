/*
 * Opens a ticket file through a POSIX descriptor and reads it by pread, 256 KiB at a time, into
 * one buffer that holds the unfinished line of the last piece plus the next piece. ReadTicketLines
 * cuts each buffer into batches of at most 16384 lines with their masks, and hands them to the
 * caller's `take` along with their file offsets. The leftover partial line is then moved to the
 * front of the buffer before the next read. The size recorded at Open bounds the reading, and
 * ReadAt gives random reads of earlier bytes through the same descriptor.
 */
#include "smart/core/TicketFile.h"

#include "smart/core/TicketLineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace tesseron {

namespace {
// A piece small enough to stay in the cache while its lines are read.
constexpr std::size_t kPiece = std::size_t{1} << 18;
// Lines handed over at a time: a piece of empty lines would otherwise need a batch of a
// quarter million.
constexpr std::size_t kBatchLines = std::size_t{1} << 14;
// Progress is reported at most once per 4 MiB read, and once when the last byte is read.
constexpr std::int64_t kProgressStep = std::int64_t{1} << 22;
}  // namespace

std::expected<TicketFile, TicketStoreError> TicketFile::Open(const std::filesystem::path& file) {
    int descriptor = -1;
    do {
        // Without O_NONBLOCK the open of a FIFO waits for a writer.
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return std::unexpected(
            TicketStoreError{file.string() + ": the file cannot be opened: " + std::strerror(errno)});
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::unexpected(TicketStoreError{file.string() + ": not a regular file"});
    }
    // Line ends within a batch are 32-bit offsets, so the file must stay below the largest 32-bit
    // value.
    if (static_cast<std::uint64_t>(status.st_size) >= std::numeric_limits<std::uint32_t>::max()) {
        ::close(descriptor);
        return std::unexpected(TicketStoreError{file.string() + ": the file is larger than 4 GiB"});
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return TicketFile(file, descriptor, static_cast<std::uint64_t>(status.st_size));
}

TicketFile::TicketFile(TicketFile&& other) noexcept
    : path_(std::move(other.path_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      size_(std::exchange(other.size_, 0)) {}

TicketFile& TicketFile::operator=(TicketFile&& other) noexcept {
    if (this != &other) {
        // The object's own descriptor is closed before it takes the other's; a self-move changes
        // nothing.
        if (descriptor_ >= 0) ::close(descriptor_);
        path_ = std::move(other.path_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

TicketFile::~TicketFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string TicketFile::ReadAt(std::uint64_t offset, std::size_t length) const {
    std::string bytes(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t read = ::pread(descriptor_, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        // An interrupted read is retried; end of file or an error ends the loop, and the string
        // shrinks to the bytes got.
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

std::expected<void, TicketStoreError> TicketFile::ReadLines(
    const TicketStoreControl& control, const std::function<bool(const TicketLineBatch&)>& take) const {
    const auto failure = [&](const std::string& why) {
        return std::unexpected(TicketStoreError{path_.string() + ": " + why});
    };
    // The buffer holds the unfinished line of the last piece and the next piece; it grows only
    // for a line longer than a piece.
    std::vector<char> buffer(2 * kPiece);
    std::vector<std::uint32_t> ends(kBatchLines);
    std::vector<std::uint64_t> masks(kBatchLines);
    std::size_t held = 0;          // bytes in the buffer, from the start of a line
    std::uint64_t heldOffset = 0;  // the file offset of buffer[0]
    std::uint64_t read = 0;        // bytes read from the file
    std::int64_t reported = 0;
    while (read < size_) {
        if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
            return std::unexpected(TicketStoreError{"cancelled", true});
        }
        // Room for a whole piece after the held bytes. With 300000 bytes held in a 524288-byte
        // buffer, it grows to 1048576.
        if (buffer.size() - held < kPiece) buffer.resize(std::max(buffer.size() * 2, held + kPiece));
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size_ - read));
        ssize_t got = 0;
        do {
            got = ::pread(descriptor_, buffer.data() + held, wanted, static_cast<off_t>(read));
        } while (got < 0 && errno == EINTR);
        if (got < 0) return failure(std::string("the file cannot be read: ") + std::strerror(errno));
        // size_ was taken at Open, so a read that ends early means the file has become shorter.
        if (got == 0) return failure("the file was shortened while it was read");
        held += static_cast<std::size_t>(got);
        read += static_cast<std::uint64_t>(got);
        std::size_t consumed = 0;
        while (true) {
            TicketLinesOut out{ends.data(), masks.data(), kBatchLines, 0};
            // Each call fills at most kBatchLines ends and masks, so one buffer may give several
            // batches.
            const std::size_t used = ReadTicketLines(std::string_view(buffer.data() + consumed, held - consumed), out);
            // No whole line in the rest of the buffer: what remains waits for the next piece.
            if (out.written == 0) break;
            const TicketLineBatch batch{std::string_view(buffer.data() + consumed, used), heldOffset + consumed,
                                        std::span<const std::uint32_t>(ends.data(), out.written),
                                        std::span<const std::uint64_t>(masks.data(), out.written)};
            // A false from `take` stops the reading as a success.
            if (!take(batch)) return {};
            consumed += used;
        }
        // The unfinished line moves to the buffer's start, and heldOffset keeps batch offsets as
        // file offsets.
        std::memmove(buffer.data(), buffer.data() + consumed, held - consumed);
        held -= consumed;
        heldOffset += consumed;
        if (control.progress && (static_cast<std::int64_t>(read) - reported >= kProgressStep || read == size_)) {
            reported = static_cast<std::int64_t>(read);
            control.progress(reported, static_cast<std::int64_t>(size_));
        }
    }
    if (held != 0) {
        // A last line without its line end is a line.
        const std::string_view last(buffer.data(), held);
        // The whole held text is one line, so its only end is its length.
        ends[0] = static_cast<std::uint32_t>(held);
        masks[0] = TicketLineMask(last);
        (void)take(TicketLineBatch{last, heldOffset, std::span<const std::uint32_t>(ends.data(), 1),
                                   std::span<const std::uint64_t>(masks.data(), 1)});
    }
    return {};
}

}  // namespace tesseron
