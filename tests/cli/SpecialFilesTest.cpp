// What the commands write to and read from when a name is not a regular file: a pipe, a
// device, a folder, a link; and a standard output that cannot be written.

#include "CliFixture.h"

#include "../support/ChildProcess.h"
#include "../support/SpecialFiles.h"
#include "common/DescriptorOutput.h"
#include "data/core/DrawDatabase.h"
#include "maintenance/core/DrawDatabaseBackup.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace tesseron::cli {
namespace {

namespace fs = std::filesystem;

// Writers lists the commands that write a file, with "@" marking where the target goes, and With
// puts a real path in place of the "@".
class SpecialFilesTest : public CliFixture {
protected:
    // Every command that writes a file, with the target's place marked "@".
    std::vector<std::vector<std::string>> Writers() {
        // media needs a predictions file, so one is written each time the list is built.
        const auto predictions = WriteText("p.txt", "01 02 03 04 05 06\r\n");
        return {
            {"export", "--game", "18", "--last", "3", "--out", "@"},
            {"update-script", "--game", "18", "--out", "@"},
            {"combine", "--game", "18", "--numbers", "1 2 3 4 5 6 7", "--out", "@"},
            {"media", "--game", "18", "--predictions", predictions.string(), "--numbers", "1,2,3,4,5,6,7", "--low", "0",
             "--high", "6", "--out", "@"},
            {"autoscheme", "--game", "18", "--out", "@"},
        };
    }

    // The request is taken by value, so the list from Writers stays unchanged for later targets.
    static std::vector<std::string> With(std::vector<std::string> request, const fs::path& target) {
        for (std::string& argument : request) {
            if (argument == "@") argument = target.string();
        }
        return request;
    }
};

TEST_F(SpecialFilesTest, EveryWriterWritesIntoAPipeAndLeavesItAPipe) {
    for (const auto& request : Writers()) {
        // Each command gets its own pipe, so leftovers from one run never reach the next.
        const fs::path pipePath = folder_ / ("pipe-" + request[0]);
        testing::FifoWithReader pipe(pipePath);
        // The pipe has a reader on its other end, so writing into it can finish. Collected must
        // show that data arrived.
        const CliRun run = Run(With(request, pipePath));
        EXPECT_EQ(run.status, kExitSuccess) << request[0] << ": " << run.err;
        EXPECT_FALSE(pipe.Collected().empty()) << request[0];
        // The path must still be a pipe and not a regular file put in its place.
        EXPECT_TRUE(testing::IsFifo(pipePath)) << request[0];
    }
}

TEST_F(SpecialFilesTest, EveryWriterRefusesAFolderAndLeavesItAlone) {
    const fs::path target = folder_ / "target";
    fs::create_directories(target);
    auto requests = Writers();
    // backup is tested only here, because it is not among the Writers.
    requests.push_back({"backup", "@"});
    for (const auto& request : requests) {
        const CliRun run = Run(With(request, target));
        EXPECT_EQ(run.status, kExitBadInput) << request[0];
        // The refusal must name the path followed by ": it is a folder".
        EXPECT_NE(run.err.find(target.string() + ": it is a folder"), std::string::npos)
            << request[0] << ": " << run.err;
        EXPECT_TRUE(fs::is_directory(target)) << request[0];
        // The folder must stay empty, so a refused write leaves no temporary file inside it.
        EXPECT_TRUE(fs::is_empty(target)) << request[0];
    }
}

TEST_F(SpecialFilesTest, WritersIntoCopiesOfDevicesLeaveThemDevices) {
    if (!testing::MakeCharacterDevice(folder_ / "null", 3) || !testing::MakeCharacterDevice(folder_ / "full", 7)) {
        // The test is skipped where device nodes cannot be made.
        GTEST_SKIP() << "this process cannot make device nodes";
    }
    for (const auto& request : Writers()) {
        const CliRun intoNull = Run(With(request, folder_ / "null"));
        EXPECT_EQ(intoNull.status, kExitSuccess) << request[0] << ": " << intoNull.err;
        EXPECT_TRUE(testing::IsCharacterDevice(folder_ / "null")) << request[0];
        const CliRun intoFull = Run(With(request, folder_ / "full"));
        // Writing into full must fail, and the error must carry the system's text for ENOSPC.
        EXPECT_EQ(intoFull.status, kExitBadInput) << request[0];
        EXPECT_NE(intoFull.err.find(std::strerror(ENOSPC)), std::string::npos) << request[0] << ": " << intoFull.err;
        // Success or failure, both names must still be character devices afterwards, not files put
        // in their place.
        EXPECT_TRUE(testing::IsCharacterDevice(folder_ / "full")) << request[0];
    }
    // A database backup cannot be written into a device: refused, the device left a device.
    const CliRun backup = Run({"backup", (folder_ / "null").string()});
    EXPECT_EQ(backup.status, kExitBadInput);
    EXPECT_TRUE(testing::IsCharacterDevice(folder_ / "null"));
}

TEST_F(SpecialFilesTest, BackupWritesThroughALinkAndRefusesAPipe) {
    fs::create_directories(folder_ / "saved");
    const fs::path real = folder_ / "saved" / "drawings.bak";
    WriteText("saved/drawings.bak", "an older backup");
    const fs::path link = folder_ / "drawings.bak";
    // The link target is relative, so it resolves against the folder that holds the link.
    fs::create_symlink(fs::path("saved") / "drawings.bak", link);
    const CliRun run = Run({"backup", link.string()});
    ASSERT_EQ(run.status, kExitSuccess) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    // The old text behind the link was replaced by a database file that passes
    // CheckDrawDatabaseFile.
    EXPECT_TRUE(CheckDrawDatabaseFile(real).has_value());
    // The only entry left in saved must be the backup itself, with no leftover work file beside
    // it.
    for (const auto& entry : fs::directory_iterator(folder_ / "saved")) {
        EXPECT_EQ(entry.path(), real) << "left beside the backup";
    }

    const fs::path pipePath = folder_ / "pipe.bak";
    testing::FifoWithReader pipe(pipePath);
    const CliRun refused = Run({"backup", pipePath.string()});
    EXPECT_EQ(refused.status, kExitBadInput);
    // The refusal must name the pipe, and the pipe must still exist afterwards.
    EXPECT_NE(refused.err.find(pipePath.string()), std::string::npos) << refused.err;
    EXPECT_TRUE(testing::IsFifo(pipePath));
}

// Standard output that takes nothing (`> /dev/full`): every command that prints a result
// fails with status 2 and the system's reason, whatever it printed.
TEST_F(SpecialFilesTest, AResultThatCannotBeWrittenIsAFailureWithItsCause) {
    const auto tickets = WriteText("t.txt", "(1) 01 02 03 04 05 06\r\n(2) 07 08 09 10 11 12\r\n");
    const auto predictions = WriteText("p.txt", "01 02 03 04 05 06\r\n");
    const auto drawings = WriteText("d.txt", "2030-01-01 01 02 03 04 05 06\r\n");
    const std::vector<std::vector<std::string>> requests = {
        {"games"},
        {"draws", "--game", "18", "--last", "5"},
        {"export", "--game", "18", "--last", "5"},
        {"update-script", "--game", "18"},
        {"table", "--game", "18", "--kind", "fenxi", "--last", "5"},
        {"check", "--game", "18", "--draw", "1 2 3 4 5 6", tickets.string()},
        {"hotcold", "--game", "18"},
        {"smartpick", "--game", "18", "--base", "1 2 3 4 5 6"},
        {"combine", "--game", "18", "--numbers", "1 2 3 4 5 6 7"},
        {"media", "--game", "18", "--predictions", predictions.string(), "--low", "0", "--high", "6"},
        {"verify", "--numbers", "1 2 3 4 5 6", "--a", "2", "--b", "2", tickets.string()},
        {"import", "--game", "18", drawings.string()},
        {"add", "--game", "18", "--label", "2031-01-01", "--numbers", "1 2 3 4 5 6"},
    };
    // Every write to /dev/full fails with ENOSPC. O_CLOEXEC keeps the descriptor from being passed
    // to any program the tool starts.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const auto& request : requests) {
        // Each request gets a new DescriptorOutput, so no buffered bytes carry over from the
        // previous command.
        DescriptorOutput buffer(full);
        std::ostream out(&buffer);
        std::ostringstream err;
        const int status = RunCli(request, folder_, out, err);
        EXPECT_EQ(status, kExitBadInput) << request[0] << ": " << err.str();
        // The reason must be given as "standard output: " followed by the system's ENOSPC text.
        EXPECT_NE(err.str().find("standard output: " + std::string(std::strerror(ENOSPC))), std::string::npos)
            << request[0] << ": " << err.str();
    }
    ::close(full);
}

// A full disk (a file-size limit stands in for it) is told with its cause, once, and the
// file written before stays whole.
TEST_F(SpecialFilesTest, AFullDiskIsToldWithItsCause) {
    const auto target = WriteText("drawings.txt", "kept\r\n");
    // The databases are created before the limit applies, so only the write to the target can
    // fail.
    ASSERT_EQ(Run({"games"}).status, kExitSuccess);  // the stores exist before the disk is "full"
    for (const auto& request : Writers()) {
        // The lambda runs in a child process with a five-byte file-size limit, and its return
        // value becomes status. 0 means the run was refused with the expected message; 1 means it
        // was not, after printing the child's errors.
        const int status = testing::RunInChild(
            [&] {
                const CliRun run = Run(With(request, target));
                const std::string expected =
                    "tesseron-cli: cannot write " + target.string() + ": " + std::strerror(EFBIG);
                // The error has to start with this message, so nothing may come before it.
                if (run.status == kExitBadInput && run.err.starts_with(expected)) return 0;
                std::fprintf(stderr, "%s", run.err.c_str());
                return 1;
            },
            {.fileSizeBytes = 5});
        EXPECT_EQ(status, 0) << request[0];
        std::ifstream in(target, std::ios::binary);
        // After the child ends, the target must still hold its six bytes "kept\r\n", so a failed
        // write leaves the old file whole.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept\r\n") << request[0];
    }
}

// A name that is not a regular file is refused before anything waits on it or reads it
// whole: a pipe would block for ever, /dev/zero would fill the memory, a folder and
// /proc/self/mem ended the tool with an uncaught exception.
TEST_F(SpecialFilesTest, InputsThatAreNotRegularFilesAreRefusedWithTheirCause) {
    const auto predictions = WriteText("p.txt", "01 02 03 04 05 06\r\n");
    const auto tickets = WriteText("t.txt", "(1) 01 02 03 04 05 06\r\n");
    // No one ever writes to this pipe, so opening it for reading would wait for ever.
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    fs::create_directories(folder_ / "folder");
    // Every input place, "@" where the bad name goes.
    const std::vector<std::vector<std::string>> requests = {
        {"media", "--game", "18", "--predictions", "@", "--low", "0", "--high", "6"},
        {"media", "--game", "18", "--predictions", predictions.string(), "--tickets", "@", "--low", "0", "--high", "6"},
        {"import", "--game", "18", "@"},
        {"verify", "--numbers", "1 2 3 4 5 6", "--a", "2", "--b", "2", "@"},
        {"check", "--game", "18", "--draw", "1 2 3 4 5 6", "@"},
        {"restore", "@"},
    };
    // Five names are tried: a pipe, a folder, /dev/zero, /proc/self/mem and a file that does not
    // exist.
    const std::string inputs[] = {(folder_ / "pipe").string(), (folder_ / "folder").string(), "/dev/zero",
                                  "/proc/self/mem", (folder_ / "missing.txt").string()};
    for (const auto& request : requests) {
        for (const auto& input : inputs) {
            std::vector<std::string> arguments = request;
            for (std::string& argument : arguments) {
                if (argument == "@") argument = input;
            }
            // The 20-second alarm ends a child that blocks or reads without end, instead of
            // hanging the whole test.
            const int status = testing::RunInChild(
                [&] {
                    const CliRun run = Run(arguments);
                    if (run.status == kExitSuccess) return 1;
                    // The message names the file.
                    return run.err.find(input) != std::string::npos ? 0 : 2;
                },
                {.alarmSeconds = 20});
            EXPECT_EQ(status, 0) << request[0] << " " << input;
        }
    }
    // None of the refusals may have replaced or removed the pipe.
    EXPECT_TRUE(testing::IsFifo(folder_ / "pipe"));
}

}  // namespace
}  // namespace tesseron::cli
