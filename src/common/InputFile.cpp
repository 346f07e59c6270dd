#include "common/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tesseron {

namespace {

std::string Reason(const std::filesystem::path& file, std::string_view step, int error) {
    return file.string() + ": " + std::string(step) + ": " + std::strerror(error);
}

class ClosedAtEnd {
public:
    explicit ClosedAtEnd(int descriptor) : descriptor_(descriptor) {}
    ~ClosedAtEnd() { ::close(descriptor_); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    int descriptor_;
};

// Without blocking: a FIFO would otherwise wait here for a writer. -1 with errno on failure.
int OpenWithoutBlocking(const std::filesystem::path& file) {
    int descriptor = -1;
    do {
        descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Asked of what was opened, not of the name: the name may be swapped in between.
std::expected<struct stat, std::string> RegularFileStatus(const std::filesystem::path& file, int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::unexpected(Reason(file, "cannot be read", errno));
    if (!S_ISREG(status.st_mode)) {
        return std::unexpected(file.string() + ": not a regular file (a folder, a device or a pipe)");
    }
    return status;
}

}  // namespace

std::expected<void, std::string> ProbeInputFile(const std::filesystem::path& file) {
    const int descriptor = OpenWithoutBlocking(file);
    if (descriptor < 0) return std::unexpected(Reason(file, "cannot be opened", errno));
    const ClosedAtEnd closer(descriptor);
    const auto status = RegularFileStatus(file, descriptor);
    if (!status) return std::unexpected(status.error());
    char first = 0;
    ssize_t read = -1;
    do {
        read = ::pread(descriptor, &first, 1, 0);
    } while (read < 0 && errno == EINTR);
    if (read < 0) return std::unexpected(Reason(file, "cannot be read", errno));
    if (read > 0 && status->st_size == 0) {
        return std::unexpected(file.string() + ": not a regular file (its size is not what it holds)");
    }
    return {};
}

std::expected<std::string, std::string> ReadInputFile(const std::filesystem::path& file, std::uint64_t limit,
                                                      std::string_view what) {
    const int descriptor = OpenWithoutBlocking(file);
    if (descriptor < 0) return std::unexpected(Reason(file, "cannot be opened", errno));
    const ClosedAtEnd closer(descriptor);
    const auto regular = RegularFileStatus(file, descriptor);
    if (!regular) return std::unexpected(regular.error());
    const struct stat& status = *regular;
    const auto tooLarge = [&] {
        return std::unexpected(file.string() + ": larger than " + std::to_string(limit) + " bytes, the most " +
                               std::string(what) + " may hold");
    };
    if (status.st_size > 0 && static_cast<std::uint64_t>(status.st_size) > limit) return tooLarge();
    // A regular file never blocks; the flag only mattered for the open.
    (void)::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);

    // The size is only a hint (/proc files say 0, a file may grow meanwhile): read up to one
    // byte past the limit to tell a file at the limit from a larger one.
    std::string text;
    const std::uint64_t wanted = std::min<std::uint64_t>(limit + 1, static_cast<std::uint64_t>(status.st_size) + 1);
    text.resize(static_cast<std::size_t>(std::max<std::uint64_t>(wanted, 4096)));
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (got > limit) break;
            text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, std::uint64_t{got} * 2)));
        }
        const ssize_t read = ::read(descriptor, text.data() + got, text.size() - got);
        if (read < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(Reason(file, "cannot be read", errno));
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    if (got > limit) return tooLarge();
    text.resize(got);
    return text;
}

}  // namespace tesseron
