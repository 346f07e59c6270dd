#include "common/ReplaceFile.h"

#include "../support/ChildProcess.h"
#include "../support/SpecialFiles.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tesseron {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFileTest, LeftoversOfEndedWritersGoAtTheNextWriteOfTheSameTarget) {
    testing::TemporaryFolder folder;
    const fs::path target = folder.Path() / "out.txt";
    WriteAll(target, "old\r\n");
    const pid_t ended = testing::EndedProcessId();
    // A killed writer of this target, one of another target, and one of a writer still alive.
    WriteAll(folder.Path() / ("out.txt.tmp-" + std::to_string(ended) + "-0"), "half");
    WriteAll(folder.Path() / ("other.txt.tmp-" + std::to_string(ended) + "-0"), "half");
    const std::string alive = "out.txt.tmp-" + std::to_string(::getppid()) + "-3";
    WriteAll(folder.Path() / alive, "busy");
    // A name that only looks similar is the player's own file.
    WriteAll(folder.Path() / "out.txt.tmp-notes", "mine");

    ASSERT_TRUE(ReplaceFileText(target, "new\r\n"));
    EXPECT_EQ(ReadAll(target), "new\r\n");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"other.txt.tmp-" + std::to_string(ended) + "-0",
                                                              "out.txt", alive, "out.txt.tmp-notes"}));
}

TEST(ReplaceFileTest, FullDiskLeavesTheOldFileWholeAndNoTemporary) {
    testing::TemporaryFolder folder;
    const fs::path target = folder.Path() / "scheme.jzy";
    WriteAll(target, "good");
    const std::string large(64 * 1024, 'x');
    for (const long limit : {0L, 100L, 40000L}) {
        const int status =
            testing::RunInChild([&] { return ReplaceFileText(target, large) ? 0 : 1; }, {.fileSizeBytes = limit});
        EXPECT_EQ(status, 1) << "limit " << limit;
        EXPECT_EQ(ReadAll(target), "good") << "limit " << limit;
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"scheme.jzy"}) << "limit " << limit;
    }
    // The message says why, as the system put it (a file-size limit stands in for a full disk).
    const int named = testing::RunInChild(
        [&] {
            const auto written = ReplaceFileText(target, large);
            return !written && written.error().find(std::strerror(EFBIG)) != std::string::npos ? 0 : 1;
        },
        {.fileSizeBytes = 100});
    EXPECT_EQ(named, 0);
    // A writer that gives up is a failure as well.
    EXPECT_FALSE(ReplaceFile(target, [](std::ostream& out) {
        out << "part";
        return false;
    }));
    EXPECT_EQ(ReadAll(target), "good");
}

TEST(ReplaceFileTest, ReplacedFileKeepsItsPermissions) {
    testing::TemporaryFolder folder;
    const fs::path target = folder.Path() / "tickets.txt";
    WriteAll(target, "old");
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0444}}) {
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFileText(target, "new"));
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
    }
    EXPECT_EQ(ReadAll(target), "new");
}

TEST(ReplaceFileTest, WritingThroughASymlinkWritesItsTarget) {
    testing::TemporaryFolder folder;
    fs::create_directories(folder.Path() / "real");
    const fs::path real = folder.Path() / "real" / "language.ini";
    WriteAll(real, "English\r\n");
    const fs::path link = folder.Path() / "language.ini";
    fs::create_symlink(fs::path("real") / "language.ini", link);
    // A chain of links ends at the same file.
    const fs::path second = folder.Path() / "second.ini";
    fs::create_symlink("language.ini", second);

    ASSERT_TRUE(ReplaceFileText(second, "Chinese\r\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_EQ(ReadAll(real), "Chinese\r\n");
    EXPECT_EQ(Names(folder.Path() / "real"), std::vector<std::string>{"language.ini"});
}

// Only a regular file is replaced by rename; a pipe or a device is written in place, as a
// shell's ">" writes it, and anything else is refused, each left what it was.
TEST(ReplaceFileTest, TargetsThatAreNotRegularFilesAreWrittenInPlaceOrRefused) {
    testing::TemporaryFolder folder;
    const fs::path& root = folder.Path();
    const std::string text = "(1) 01 02 03 04 05 06\r\n";

    // A pipe somebody reads gets the bytes and stays a pipe.
    {
        testing::FifoWithReader pipe(root / "pipe");
        const auto written = ReplaceFileText(root / "pipe", text);
        EXPECT_TRUE(written) << written.error();
        EXPECT_EQ(pipe.Collected(), text);
        EXPECT_TRUE(testing::IsFifo(root / "pipe"));
    }
    // A pipe nobody reads would block for ever: refused at once (the alarm ends a child that blocks).
    ASSERT_EQ(::mkfifo((root / "lonely").c_str(), 0600), 0);
    const int lonely = testing::RunInChild(
        [&] {
            const auto written = ReplaceFileText(root / "lonely", text);
            return !written && written.error().find("no program reads") != std::string::npos ? 0 : 1;
        },
        {.alarmSeconds = 10});
    EXPECT_EQ(lonely, 0);
    EXPECT_TRUE(testing::IsFifo(root / "lonely"));

    // A folder is refused and stays a folder.
    fs::create_directories(root / "folder");
    const auto intoFolder = ReplaceFileText(root / "folder", text);
    ASSERT_FALSE(intoFolder);
    EXPECT_NE(intoFolder.error().find("it is a folder"), std::string::npos) << intoFolder.error();
    EXPECT_TRUE(fs::is_directory(root / "folder"));
    EXPECT_TRUE(fs::is_empty(root / "folder"));

    // A link to a pipe writes into the pipe; the link stays a link.
    {
        testing::FifoWithReader pipe(root / "pipe2");
        fs::create_symlink("pipe2", root / "to-pipe");
        ASSERT_TRUE(ReplaceFileText(root / "to-pipe", text));
        EXPECT_EQ(pipe.Collected(), text);
        EXPECT_TRUE(fs::is_symlink(root / "to-pipe"));
        EXPECT_TRUE(testing::IsFifo(root / "pipe2"));
    }

    // Copies of /dev/null and /dev/full where this process may make them (as root): the device
    // stays a device, and the full one's failure names its cause.
    if (testing::MakeCharacterDevice(root / "null", 3) && testing::MakeCharacterDevice(root / "full", 7)) {
        EXPECT_TRUE(ReplaceFileText(root / "null", text));
        EXPECT_TRUE(testing::IsCharacterDevice(root / "null"));
        const auto full = ReplaceFileText(root / "full", text);
        ASSERT_FALSE(full);
        EXPECT_NE(full.error().find(std::strerror(ENOSPC)), std::string::npos) << full.error();
        EXPECT_TRUE(testing::IsCharacterDevice(root / "full"));
    }

    // Nothing was left beside any of them.
    for (const auto& entry : fs::directory_iterator(root)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST(ReplaceFileTest, FileToReplaceFollowsLinksAndRefusesWhatIsNotARegularFile) {
    testing::TemporaryFolder folder;
    const fs::path& root = folder.Path();
    WriteAll(root / "real.bak", "old");
    fs::create_symlink("real.bak", root / "link.bak");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    fs::create_directories(root / "folder");

    EXPECT_EQ(FileToReplace(root / "link.bak").value_or(""), root / "real.bak");
    EXPECT_EQ(FileToReplace(root / "new.bak").value_or(""), root / "new.bak");
    EXPECT_FALSE(FileToReplace(root / "pipe"));
    EXPECT_FALSE(FileToReplace(root / "folder"));
}

}  // namespace
}  // namespace tesseron
