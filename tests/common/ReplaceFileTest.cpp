#include "common/ReplaceFile.h"

#include "../support/ChildProcess.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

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
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"other.txt.tmp-" + std::to_string(ended) + "-0", "out.txt", alive,
                                        "out.txt.tmp-notes"}));
}

TEST(ReplaceFileTest, FullDiskLeavesTheOldFileWholeAndNoTemporary) {
    testing::TemporaryFolder folder;
    const fs::path target = folder.Path() / "scheme.jzy";
    WriteAll(target, "good");
    const std::string large(64 * 1024, 'x');
    for (const long limit : {0L, 100L, 40000L}) {
        const int status = testing::RunInChild(
            [&] { return ReplaceFileText(target, large) ? 0 : 1; }, {.fileSizeBytes = limit});
        EXPECT_EQ(status, 1) << "limit " << limit;
        EXPECT_EQ(ReadAll(target), "good") << "limit " << limit;
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"scheme.jzy"}) << "limit " << limit;
    }
    // A writer that gives up is a failure as well.
    EXPECT_FALSE(ReplaceFile(target, [](std::ostream& out) { out << "part"; return false; }));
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

}  // namespace
}  // namespace tesseron
