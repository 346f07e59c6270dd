#include "common/ReplaceFile.h"

#include "common/LeftoverFiles.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tesseron {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
// Enough for any chain of links a person makes; a loop ends here instead of for ever.
constexpr int kMostLinks = 40;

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

// The data must be on disk before the rename makes it the file: otherwise a crash of the
// machine could leave the new name over an empty file.
bool FlushToDisk(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool flushed = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && flushed;
}

}  // namespace

std::expected<void, std::string> ReplaceFile(const std::filesystem::path& target,
                                             const std::function<bool(std::ostream&)>& write) {
    const auto file = FileBehindLinks(target);
    if (!file) return std::unexpected(file.error());
    RemoveLeftoverTemporaries(*file, kTemporaryMarker);
    struct stat existing {};
    const bool replacing = ::stat(file->c_str(), &existing) == 0;

    const std::filesystem::path temporary = TemporaryBeside(*file);
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::unexpected("cannot create " + temporary.string());
        const bool complete = write(out);
        // close() flushes: only after it does a full disk show in the stream's state.
        out.close();
        if (!complete || !out) {
            std::filesystem::remove(temporary, ignored);
            return std::unexpected("cannot write " + target.string());
        }
    }
    if (!FlushToDisk(temporary)) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected("cannot write " + target.string() + " to the disk");
    }
    // A read-only file stays read-only, a private one private.
    if (replacing && ::chmod(temporary.c_str(), existing.st_mode & 07777) != 0) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected("cannot keep the permissions of " + target.string());
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, *file, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected("cannot replace " + target.string() + ": " + renameError.message());
    }
    return {};
}

std::expected<void, std::string> ReplaceFileText(const std::filesystem::path& target, std::string_view text) {
    return ReplaceFile(target, [text](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return static_cast<bool>(out);
    });
}

}  // namespace tesseron
