/*
 * Makes file writes last through a crash: a copy goes through a buffer and is synced before it
 * counts as done, an existing file can be synced alone, and a rename is followed by a sync of the
 * folder that holds the new name. The backup flushes a temporary file and then renames it over the
 * target, in that order. FileDescriptor closes each descriptor on scope exit, and every failure
 * comes back as text built from errno.
 */
#include "maintenance/core/DurableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tesseron {

namespace {

// Owns one descriptor and closes it on destruction unless Close already did; copying is deleted so
// the number is closed only once.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return descriptor_; }
    bool Valid() const { return descriptor_ >= 0; }
    // Closing can report a late write error; it must not be lost.
    bool Close() {
        const int descriptor = descriptor_;
        // Cleared first, so the destructor never closes this number again, even when close fails.
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

// Reads errno, so it must be called straight after the failing call.
std::string Failure(std::string_view what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int descriptor, const char* data, std::size_t size) {
    // write may take fewer bytes than asked: with 65536 asked and 40000 written, the next pass
    // writes the remaining 25536.
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void FlushFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent, which means the current folder.
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems refuse to sync a folder; the rename itself has happened all the same.
    if (directory.Valid()) (void)::fsync(directory.Get());
}

}  // namespace

std::expected<void, std::string> CopyFileDurably(const std::filesystem::path& source,
                                                 const std::filesystem::path& target) {
    FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.Valid()) return std::unexpected(Failure("cannot read", source));
    FileDescriptor output(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!output.Valid()) return std::unexpected(Failure("cannot create", target));
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(input.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(Failure("cannot read", source));
        }
        if (got == 0) break;
        if (!WriteAll(output.Get(), buffer.data(), static_cast<std::size_t>(got))) {
            return std::unexpected(Failure("cannot write", target));
        }
    }
    // Synced before closing, so the data is on disk before a caller renames the copy into place.
    if (::fsync(output.Get()) != 0) return std::unexpected(Failure("cannot flush", target));
    if (!output.Close()) return std::unexpected(Failure("cannot write", target));
    return {};
}

std::expected<void, std::string> FlushFileToDisk(const std::filesystem::path& file) {
    FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.Valid() || ::fsync(descriptor.Get()) != 0) return std::unexpected(Failure("cannot flush", file));
    return {};
}

std::expected<void, std::string> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) return std::unexpected("cannot rename " + from.string() + " to " + to.string() + ": " + error.message());
    // Without this sync the rename itself could be lost in a crash.
    FlushFolder(to.parent_path());
    return {};
}

}  // namespace tesseron
