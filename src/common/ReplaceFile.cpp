#include "common/ReplaceFile.h"

#include "common/DescriptorOutput.h"
#include "common/LeftoverFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace tesseron {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
// Enough for any chain of links a person makes; a loop ends here instead of for ever.
constexpr int kMostLinks = 40;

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
    // Closing can report a late write error (NFS, a full quota); it must not be lost.
    bool Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

// "cannot write FILE: No space left on device", with the errno of the step that failed.
std::string Failure(std::string_view what, const std::filesystem::path& file, int error = errno) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

int OpenRetrying(const char* file, int flags, mode_t mode = 0) {
    int descriptor = -1;
    do {
        descriptor = ::open(file, flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool WriteAll(int descriptor, const char* data, std::size_t size) {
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
    FileDescriptor directory(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems refuse to sync a folder; the rename itself has happened all the same.
    if (directory.Valid()) (void)::fsync(directory.Get());
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = OwnTemporaryName(target, kTemporaryMarker);
    temporary += "-" + std::to_string(counter++);
    return temporary;
}

// The file a name finally stands for: writing through a link must replace the file it
// points at, and leave the link a link.
std::expected<std::filesystem::path, std::string> FileBehindLinks(const std::filesystem::path& target) {
    std::filesystem::path file = target;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return file;
        const std::filesystem::path next = std::filesystem::read_symlink(file, error);
        if (error) return std::unexpected("cannot follow the link " + file.string() + ": " + error.message());
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return std::unexpected("too many links from " + target.string());
}

// O_EXCL: the name is this process's own, and whatever stands there is not written through.
// One that exists was left by an ended process that had this process's id.
int CreateTemporary(const std::filesystem::path& temporary) {
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const int descriptor = OpenRetrying(temporary.c_str(), kCreate, 0644);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return OpenRetrying(temporary.c_str(), kCreate, 0644);
}

enum class TargetKind { Replaceable, InPlace, Refused };

struct Target {
    TargetKind kind;
    std::string refusal;
};

// What `target` stands for once every link is followed. stat() rather than the chain of
// links: names like /dev/stdout lead through links that only the kernel can follow.
Target Classify(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return {TargetKind::Replaceable, {}};
    if (S_ISREG(status.st_mode)) return {TargetKind::Replaceable, {}};
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return {TargetKind::InPlace, {}};
    if (S_ISDIR(status.st_mode)) return {TargetKind::Refused, "cannot write " + target.string() + ": it is a folder"};
    return {TargetKind::Refused,
            "cannot write " + target.string() + ": it is not a regular file, a pipe or a character device"};
}

// A pipe or a device takes the bytes as they come: there is nothing to replace and no
// folder to put a temporary file in (/dev). A pipe nobody reads would block the writer for
// ever; it is refused instead.
std::expected<void, std::string> WriteInPlace(const std::filesystem::path& target,
                                              const std::function<bool(std::ostream&)>& write) {
    FileDescriptor output(OpenRetrying(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!output.Valid()) {
        if (errno == ENXIO) return std::unexpected("cannot write " + target.string() + ": no program reads the pipe");
        return std::unexpected(Failure("cannot open", target));
    }
    const int flags = ::fcntl(output.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(output.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return std::unexpected(Failure("cannot write", target));
    }
    DescriptorOutput buffer(output.Get());
    std::ostream out(&buffer);
    const bool complete = write(out);
    const bool flushed = buffer.Flush();
    if (!flushed) return std::unexpected(Failure("cannot write", target, buffer.Failure()));
    if (!complete || !out) return std::unexpected("cannot write " + target.string());
    if (!output.Close()) return std::unexpected(Failure("cannot write", target));
    return {};
}

}  // namespace

std::expected<std::filesystem::path, std::string> FileToReplace(const std::filesystem::path& target) {
    const Target classified = Classify(target);
    if (classified.kind == TargetKind::Refused) return std::unexpected(classified.refusal);
    if (classified.kind == TargetKind::InPlace) {
        return std::unexpected("cannot write " + target.string() + ": it is a pipe or a device, not a regular file");
    }
    return FileBehindLinks(target);
}

std::expected<void, std::string> ReplaceFile(const std::filesystem::path& target,
                                             const std::function<bool(std::ostream&)>& write) {
    const Target classified = Classify(target);
    if (classified.kind == TargetKind::Refused) return std::unexpected(classified.refusal);
    if (classified.kind == TargetKind::InPlace) return WriteInPlace(target, write);
    const auto file = FileBehindLinks(target);
    if (!file) return std::unexpected(file.error());
    RemoveLeftoverTemporaries(*file, kTemporaryMarker);
    struct stat existing {};
    const bool replacing = ::stat(file->c_str(), &existing) == 0;

    const std::filesystem::path temporary = TemporaryBeside(*file);
    std::error_code ignored;
    auto fail = [&](std::string message) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected(std::move(message));
    };
    {
        FileDescriptor output(CreateTemporary(temporary));
        if (!output.Valid()) return std::unexpected(Failure("cannot create", temporary));
        DescriptorOutput buffer(output.Get());
        std::ostream out(&buffer);
        const bool complete = write(out);
        if (!buffer.Flush()) return fail(Failure("cannot write", target, buffer.Failure()));
        if (!complete || !out) return fail("cannot write " + target.string());
        // The data must be on the disk before the rename makes it the file: otherwise a crash
        // of the machine could leave the new name over an empty file.
        if (::fsync(output.Get()) != 0) return fail(Failure("cannot write to the disk", target));
        if (!output.Close()) return fail(Failure("cannot write", target));
    }
    // A read-only file stays read-only, a private one private.
    if (replacing && ::chmod(temporary.c_str(), existing.st_mode & 07777) != 0) {
        return fail(Failure("cannot keep the permissions of", target));
    }
    if (auto renamed = RenameDurably(temporary, *file); !renamed) {
        return fail(renamed.error());
    }
    return {};
}

std::expected<void, std::string> ReplaceFileText(const std::filesystem::path& target, std::string_view text) {
    return ReplaceFile(target, [text](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return static_cast<bool>(out);
    });
}

std::expected<void, std::string> CopyFileDurably(const std::filesystem::path& source,
                                                 const std::filesystem::path& target) {
    FileDescriptor input(OpenRetrying(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!input.Valid()) return std::unexpected(Failure("cannot read", source));
    struct stat status {};
    if (::fstat(input.Get(), &status) != 0) return std::unexpected(Failure("cannot read", source));
    if (!S_ISREG(status.st_mode)) return std::unexpected("cannot read " + source.string() + ": not a regular file");
    FileDescriptor output(OpenRetrying(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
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
    if (::fsync(output.Get()) != 0) return std::unexpected(Failure("cannot flush", target));
    if (!output.Close()) return std::unexpected(Failure("cannot write", target));
    return {};
}

std::expected<void, std::string> FlushFileToDisk(const std::filesystem::path& file) {
    FileDescriptor descriptor(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.Valid() || ::fsync(descriptor.Get()) != 0) return std::unexpected(Failure("cannot flush", file));
    return {};
}

std::expected<void, std::string> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) return std::unexpected("cannot rename " + from.string() + " to " + to.string() + ": " + error.message());
    FlushFolder(to.parent_path());
    return {};
}

}  // namespace tesseron
