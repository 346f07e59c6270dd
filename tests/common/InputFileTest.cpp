/*
 * Checks that ReadInputFile reads only regular files up to a byte limit. A refusal must name the
 * path and the cause, with the caller's label in the size message. ProbeInputFile refuses what a
 * read would refuse, apart from size, and starts its error with the path and ": ". Each check runs
 * in a child process with an alarm, so that opening a pipe that blocks ends that child instead of
 * the test run.
 */
#include "common/InputFile.h"

#include "../support/ChildProcess.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>
#include <fstream>

namespace tesseron {
namespace {

namespace fs = std::filesystem;

// With a limit of 64, a 64-byte file is read while a 65-byte one is refused; an empty file reads
// as empty text.
TEST(InputFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    testing::TemporaryFolder folder;
    const fs::path& root = folder.Path();
    std::ofstream(root / "small.txt", std::ios::binary) << "01 02 03\r\n";
    std::ofstream(root / "exact.txt", std::ios::binary) << std::string(64, 'x');
    std::ofstream(root / "large.txt", std::ios::binary) << std::string(65, 'x');
    std::ofstream(root / "empty.txt", std::ios::binary);
    fs::create_directories(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);

    const struct {
        fs::path file;
        std::string text;   // what is read; empty when refused
        const char* named;  // the refusal says this; nullptr when read
    } cases[] = {
        {root / "small.txt", "01 02 03\r\n", nullptr},
        {root / "exact.txt", std::string(64, 'x'), nullptr},
        {root / "empty.txt", "", nullptr},
        {root / "large.txt", "", "larger than 64 bytes, the most a test file may hold"},
        {root / "missing.txt", "", std::strerror(ENOENT)},
        {root / "folder", "", "not a regular file"},
        {root / "pipe", "", "not a regular file"},
        {"/dev/zero", "", "not a regular file"},
        {"/dev/null", "", "not a regular file"},
        // A regular file to stat() whose reading fails: the failure and its cause, not an empty text.
        {"/proc/self/mem", "", std::strerror(EIO)},
        // Its size says 0 but it holds more: the limit holds all the same.
        {"/proc/self/maps", "", "larger than 64 bytes"},
    };
    // The child returns 0 on success. Otherwise it returns 1 for wrong text, 2 for a read that
    // should have been refused, 3 for a message without the path and 4 for a message without the
    // expected cause.
    for (const auto& c : cases) {
        // The alarm ends a child that would block on the pipe.
        const int status = testing::RunInChild(
            [&] {
                const auto read = ReadInputFile(c.file, 64, "a test file");
                if (c.named == nullptr) return read && *read == c.text ? 0 : 1;
                if (read) return 2;
                if (read.error().find(c.file.string()) == std::string::npos) return 3;
                return read.error().find(c.named) != std::string::npos ? 0 : 4;
            },
            {.alarmSeconds = 10});
        EXPECT_EQ(status, 0) << c.file;
    }
}

TEST(InputFileTest, AProbeRefusesWhatAReadWouldRefuseExceptForSize) {
    testing::TemporaryFolder folder;
    const fs::path& root = folder.Path();
    std::ofstream(root / "tickets.txt", std::ios::binary) << std::string(100, '1');
    std::ofstream(root / "empty.txt", std::ios::binary);
    fs::create_directories(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    // The 100-byte file is over the 64 bytes used above, yet the probe takes it, since it has no
    // size limit.
    EXPECT_TRUE(ProbeInputFile(root / "tickets.txt"));
    EXPECT_TRUE(ProbeInputFile(root / "empty.txt"));
    for (const fs::path& refused : {root / "folder", root / "pipe", root / "missing", fs::path("/dev/zero"),
                                    fs::path("/proc/self/mem"), fs::path("/proc/self/maps")}) {
        const int status = testing::RunInChild(
            [&] {
                const auto probed = ProbeInputFile(refused);
                // The refusal must begin with the path followed by ": ".
                return !probed && probed.error().starts_with(refused.string() + ": ") ? 0 : 1;
            },
            {.alarmSeconds = 10});
        EXPECT_EQ(status, 0) << refused;
    }
}

}  // namespace
}  // namespace tesseron
