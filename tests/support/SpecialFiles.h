#pragma once
// Files that are not regular files, for tests of writers and readers: a pipe with a reader
// that keeps what arrives, and character devices like /dev/null and /dev/full made inside a
// test folder (where the system allows it) so that a writer that fails its test replaces a
// copy and never the system's own device.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace tesseron::testing {

// A FIFO with a reader on it from the start. The reader also holds a write end, so it never
// sees an end of file before the writer under test has even opened the pipe; Collected()
// stops it and returns everything the pipe carried.
class FifoWithReader {
public:
    explicit FifoWithReader(const std::filesystem::path& path) : path_(path) {
        ::mkfifo(path.c_str(), 0600);
        readEnd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        keepOpen_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        reader_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                pollfd poll{readEnd_, POLLIN, 0};
                (void)::poll(&poll, 1, 20);
                const ssize_t got = ::read(readEnd_, buffer, sizeof buffer);
                if (got > 0) {
                    received_.append(buffer, static_cast<std::size_t>(got));
                    continue;
                }
                if (stop_.load()) return;
            }
        });
    }
    ~FifoWithReader() { (void)Collected(); }
    FifoWithReader(const FifoWithReader&) = delete;
    FifoWithReader& operator=(const FifoWithReader&) = delete;

    const std::string& Collected() {
        if (reader_.joinable()) {
            stop_.store(true);
            reader_.join();
            ::close(readEnd_);
            ::close(keepOpen_);
        }
        return received_;
    }

private:
    std::filesystem::path path_;
    int readEnd_ = -1;
    int keepOpen_ = -1;
    std::atomic<bool> stop_{false};
    std::string received_;
    std::thread reader_;
};

// A copy of a character device (1,3 is /dev/null, 1,7 is /dev/full) at `path`; false where
// the system does not let this process make one (not root, or a container without mknod).
inline bool MakeCharacterDevice(const std::filesystem::path& path, unsigned minor) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

inline bool IsFifo(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

inline bool IsCharacterDevice(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace tesseron::testing
