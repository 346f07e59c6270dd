/*
 * Tests where the program reads its shipped files and writes its stores. FindProgramPlace takes
 * the executable's folder, the data-home and home values and a writability check, and returns
 * shippedFolder and storeFolder, or an error text. PrepareStoreFolder creates a store folder
 * together with its inc/ subfolder. Each test gets its own folder under the temporary directory,
 * and most pass a fixed writability answer so the branch taken does not depend on real
 * permissions.
 */
#include "app/core/ProgramPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <unistd.h>

namespace tesseron {
namespace {

namespace fs = std::filesystem;

class ProgramPlaceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's folders; anything left by an earlier run is removed first.
        root_ = fs::temp_directory_path() / (std::string("tesseron-place-") + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // A test may leave a folder read-only; give it back before removing.
        std::error_code error;
        // The error_code overloads keep teardown from throwing when a folder cannot be read or
        // removed.
        for (const auto& entry : fs::recursive_directory_iterator(root_, error))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root_, error);
    }
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        // The file only has to exist as a language table; one section header is enough content.
        std::ofstream(file) << "[English]\n";
    }
    // The first field is the data home and the second the home folder, placed under root_/data and
    // root_/home.
    PlaceEnvironment Environment() const { return {(root_ / "data").string(), (root_ / "home").string()}; }

    fs::path root_;
};

// Fixed answers to the writability question, so a test picks the branch without touching
// permissions.
const auto kWritable = [](const fs::path&) { return true; };
const auto kReadOnly = [](const fs::path&) { return false; };

TEST_F(ProgramPlaceTest, AWritableProgramFolderKeepsEverythingBesideTheExecutable) {
    const fs::path folder = root_ / "program";
    Touch(folder / "res.dll");
    const auto place = FindProgramPlace(folder, Environment(), kWritable);
    ASSERT_TRUE(place) << place.error();
    EXPECT_EQ(place->shippedFolder, folder);
    EXPECT_EQ(place->storeFolder, folder);
    // The real check agrees for a folder the test owns.
    const auto real = FindProgramPlace(folder, Environment());
    ASSERT_TRUE(real);
    EXPECT_EQ(real->storeFolder, folder);
}

TEST_F(ProgramPlaceTest, AReadOnlyProgramFolderSendsTheStoresToTheUsersDataFolder) {
    const fs::path folder = root_ / "program";
    Touch(folder / "res.dll");
    const auto place = FindProgramPlace(folder, Environment(), kReadOnly);
    ASSERT_TRUE(place) << place.error();
    EXPECT_EQ(place->shippedFolder, folder);
    // Shipped files are still read beside the executable; only the stores move, to the data home
    // plus tesseron-lottery.
    EXPECT_EQ(place->storeFolder, root_ / "data" / "tesseron-lottery");
}

TEST_F(ProgramPlaceTest, AReallyReadOnlyFolderIsSeenAsSuch) {
    // Root can write whatever the permission bits say, so the real check would report writable and
    // the test could not pass.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path folder = root_ / "program";
    Touch(folder / "res.dll");
    // Clearing every write bit makes the real check fail for the owner as well.
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto place = FindProgramPlace(folder, Environment());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->storeFolder, root_ / "data" / "tesseron-lottery");
}

// An installed package, or one unpacked under any root: bin/ beside share/tesseron-lottery.
// The stores never go next to the executables, even when bin/ could be written.
TEST_F(ProgramPlaceTest, AnInstalledOrUnpackedTreeReadsShareAndWritesTheUsersFolder) {
    // The second prefix lies deep under an unpacked tree, so the bin/ and share/ layout is
    // recognised rather than one absolute path.
    for (const fs::path& prefix : {root_ / "usr", root_ / "unpacked" / "opt" / "x" / "usr"}) {
        Touch(prefix / "share" / "tesseron-lottery" / "res.dll");
        fs::create_directories(prefix / "bin");
        for (const auto& writable :
             {std::function<bool(const fs::path&)>(kWritable), std::function<bool(const fs::path&)>(kReadOnly)}) {
            const auto place = FindProgramPlace(prefix / "bin", Environment(), writable);
            ASSERT_TRUE(place) << place.error();
            EXPECT_EQ(place->shippedFolder, prefix / "share" / "tesseron-lottery");
            EXPECT_EQ(place->storeFolder, root_ / "data" / "tesseron-lottery");
        }
    }
}

TEST_F(ProgramPlaceTest, TheDataFolderFollowsTheXdgRule) {
    const fs::path folder = root_ / "program";
    Touch(folder / "res.dll");
    struct Case {
        PlaceEnvironment environment;
        std::optional<fs::path> expected;
    };
    // An absolute data home is used as given; otherwise the path is home/.local/share. With
    // neither value usable, the call fails.
    const Case cases[] = {
        {{(root_ / "data").string(), (root_ / "home").string()}, root_ / "data" / "tesseron-lottery"},
        {{"", (root_ / "home").string()}, root_ / "home" / ".local" / "share" / "tesseron-lottery"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {{"relative/data", (root_ / "home").string()}, root_ / "home" / ".local" / "share" / "tesseron-lottery"},
        {{"", ""}, std::nullopt},
        {{"relative", ""}, std::nullopt},
    };
    for (const Case& item : cases) {
        const auto place = FindProgramPlace(folder, item.environment, kReadOnly);
        SCOPED_TRACE(item.environment.dataHome + " | " + item.environment.home);
        ASSERT_EQ(place.has_value(), item.expected.has_value());
        // A failure must carry a non-empty message for the caller to show.
        if (place) EXPECT_EQ(place->storeFolder, *item.expected);
        else EXPECT_FALSE(place.error().empty());
    }
}

// A folder with no language table anywhere keeps the old behaviour (everything beside the
// executable) so that a missing table is reported rather than looked for elsewhere.
TEST_F(ProgramPlaceTest, AFolderWithoutProgramFilesStaysTheProgramFolder) {
    const fs::path folder = root_ / "bare";
    fs::create_directories(folder);
    const auto place = FindProgramPlace(folder, Environment(), kWritable);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->shippedFolder, folder);
    EXPECT_EQ(place->storeFolder, folder);
}

TEST_F(ProgramPlaceTest, PreparingTheStoreFolderCreatesItOnceAndReportsWhatIsInTheWay) {
    const fs::path store = root_ / "data" / "tesseron-lottery";
    // The first call creates the missing parents, the store folder and inc/.
    ASSERT_TRUE(PrepareStoreFolder(store));
    EXPECT_TRUE(fs::is_directory(store / "inc"));
    std::ofstream(store / "inc" / "keep.txt") << "kept";
    // A second call on an existing folder succeeds and leaves what is already in it.
    ASSERT_TRUE(PrepareStoreFolder(store));
    EXPECT_TRUE(fs::exists(store / "inc" / "keep.txt"));

    std::ofstream(root_ / "file") << "not a folder";
    // A regular file where a parent folder should be makes creation fail, and the message must
    // name the path so the user sees what is in the way.
    const auto blocked = PrepareStoreFolder(root_ / "file" / "tesseron-lottery");
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.error().find("file"), std::string::npos);
}

}  // namespace
}  // namespace tesseron
