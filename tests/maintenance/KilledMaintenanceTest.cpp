// A kill at any moment of a restore or of an update never leaves a damaged or half-updated
// store: a child process runs the work over and over and is killed at random points; after
// each kill the store must open, pass the engine's check and hold one whole state.

#include "maintenance/core/DrawDatabaseBackup.h"
#include "maintenance/core/UpdateApply.h"

#include "MaintenanceFixture.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <thread>

namespace tesseron {
namespace {

using testing::DrawingCount;

const CurrentGame kCa649{18, "ca649", 49, 6, 1};

constexpr int kKills = 20;
// On a loaded machine the measured times say less about where a kill lands: the loops go on,
// up to this many kills, until they have seen every outcome they look for.
constexpr int kMostKills = 200;

// The span of the kill points: three measured runs, doubled after every further ten kills
// that still miss an outcome, since a loaded machine runs the child slower than it measured.
std::chrono::microseconds KillSpan(std::chrono::microseconds measured, int kill, bool outcomesMissing) {
    const int doublings = outcomesMissing && kill >= kKills ? std::min(6, (kill - kKills) / 10 + 1) : 0;
    return 3 * measured * (1 << doublings);
}

// Starts `work` in a child that repeats it until killed; kills it after `delay`.
template <typename Work>
void RunAndKill(Work work, std::chrono::microseconds delay) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that was stopped
        for (;;) work();
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
}

// How long one run of `work` takes here and now: the machine may be loaded, so the kill
// points are spread over a multiple of the measured time, not over fixed delays.
template <typename Work>
std::chrono::microseconds Measure(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

std::chrono::microseconds RandomDelay(std::mt19937& random, std::chrono::microseconds before,
                                      std::chrono::microseconds span) {
    const auto extra = std::uniform_int_distribution<long>(0, static_cast<long>(span.count()))(random);
    return before + std::chrono::microseconds(extra);
}

// The copy a restore checks before it installs it: "inc/scute.dll.new-<pid>".
bool RestoreCopyLeft(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder / "inc")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("scute.dll.new-") && !name.ends_with("-journal")) return true;
    }
    return false;
}

bool PassesQuickCheck(const Database& database) {
    auto rows = database.Query("PRAGMA quick_check");
    return rows && rows->RecordCount() == 1 && (rows->MoveFirst(), rows->Text(std::size_t{0}) == "ok");
}

TEST(KilledMaintenanceTest, AKilledRestoreLeavesTheOldOrTheNewStoreWhole) {
    testing::TemporaryFolder folder;
    const auto small = folder.Path() / "small.bak";
    const auto large = folder.Path() / "large.bak";
    long smallCount = 0;
    long largeCount = 0;
    {
        const Database database = testing::OpenStore(folder.Path());
        ASSERT_TRUE(database.Execute("DELETE FROM FL_Issue WHERE cpid = 18 AND rowid % 2 = 0"));
        smallCount = DrawingCount(database, 18);
        ASSERT_TRUE(BackupDrawDatabase(folder.Path(), small).has_value());
        ASSERT_TRUE(
            database.Execute("INSERT INTO FL_Issue SELECT 18, lotissue || 'x', result, result2, result3 "
                             "FROM FL_Issue WHERE cpid IN (2, 9)"));
        largeCount = DrawingCount(database, 18);
        ASSERT_TRUE(BackupDrawDatabase(folder.Path(), large).has_value());
    }
    ASSERT_NE(smallCount, largeCount);

    const auto restoreTime = Measure([&] { ASSERT_TRUE(RestoreDrawDatabase(folder.Path(), small).has_value()); });
    std::mt19937 random(20261212);
    std::set<long> seen;
    int leftoverTemporaries = 0;
    for (int kill = 0; kill < kKills || (kill < kMostKills && (seen.size() < 2 || leftoverTemporaries == 0)); ++kill) {
        SCOPED_TRACE(kill);
        int round = 0;
        RunAndKill([&] { (void)RestoreDrawDatabase(folder.Path(), (round++ % 2) == 0 ? small : large); },
                   RandomDelay(random, std::chrono::microseconds(0),
                               KillSpan(restoreTime, kill, seen.size() < 2 || leftoverTemporaries == 0)));
        leftoverTemporaries += RestoreCopyLeft(folder.Path());
        const Database database = testing::OpenStore(folder.Path());
        // The next start removes what the killed restore left, as it does for a killed creation.
        EXPECT_FALSE(RestoreCopyLeft(folder.Path()));
        ASSERT_TRUE(PassesQuickCheck(database));
        const long count = DrawingCount(database, 18);
        ASSERT_TRUE(count == smallCount || count == largeCount) << count;
        seen.insert(count);
    }
    // The kills fell both between restores and in the middle of one.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(leftoverTemporaries, 0);
    // A leftover temporary file does not stand in the way of the next restore.
    EXPECT_TRUE(RestoreDrawDatabase(folder.Path(), small).has_value());
}

TEST(KilledMaintenanceTest, AKilledUpdateLeavesTheGameBeforeOrAfterTheUpdate) {
    testing::TemporaryFolder folder;
    const int sizes[2] = {1500, 2500};
    const auto script0 = folder.Path() / "first.sql";
    const auto script1 = folder.Path() / "second.sql";
    testing::WriteBytes(script0, testing::NumberedScript(18, sizes[0]));
    testing::WriteBytes(script1, testing::NumberedScript(18, sizes[1]));
    const long otherGame = [&] { return DrawingCount(testing::OpenStore(folder.Path()), 2); }();

    const long original = [&] { return DrawingCount(testing::OpenStore(folder.Path()), 18); }();
    const auto openTime = Measure([&] { testing::OpenStore(folder.Path()); });
    const auto applyTime =
        Measure([&] {
            const Database database = testing::OpenStore(folder.Path());
            ASSERT_TRUE(KeepStoreBeforeUpdate(folder.Path()).has_value());
            ASSERT_TRUE(
                ApplyUpdateScript(database, kCa649, testing::ReadBytes(script0), UpdateMode::Replace).has_value());
        }) -
        openTime;
    std::mt19937 random(1212);
    std::set<long> seen;
    std::set<long> keptSeen;
    int hotJournals = 0;
    for (int kill = 0; kill < kKills || (kill < kMostKills && (seen.size() < 2 || hotJournals == 0)); ++kill) {
        SCOPED_TRACE(kill);
        int round = 0;
        std::optional<Database> childStore;
        RunAndKill(
            [&] {
                if (!childStore) childStore.emplace(testing::OpenStore(folder.Path()));
                // As the command and the window do it: keep a copy of the store, then apply.
                const std::string text = testing::ReadBytes((round++ % 2) == 0 ? script0 : script1);
                if (KeepStoreBeforeUpdate(folder.Path())) {
                    (void)ApplyUpdateScript(*childStore, kCa649, text, UpdateMode::Replace);
                }
            },
            RandomDelay(random, openTime, KillSpan(openTime + applyTime, kill, seen.size() < 2 || hotJournals == 0)));
        hotJournals += std::filesystem::exists(folder.Path() / "inc" / "scute.dll-journal");
        const Database database = testing::OpenStore(folder.Path());
        ASSERT_TRUE(PassesQuickCheck(database));
        const long count = DrawingCount(database, 18);
        ASSERT_TRUE(count == sizes[0] || count == sizes[1]) << count;
        ASSERT_EQ(DrawingCount(database, 2), otherGame);
        seen.insert(count);
        // The kept copy is always one whole store: the previous copy or the new one.
        const auto kept = BeforeUpdatePath(folder.Path());
        ASSERT_TRUE(std::filesystem::exists(kept));
        ASSERT_TRUE(CheckDrawDatabaseFile(kept).has_value());
        auto keptStore = Database::Open(kept, kDrawDatabasePassword, Database::OpenMode::MustExist);
        ASSERT_TRUE(keptStore.has_value());
        const long keptCount = DrawingCount(*keptStore, 18);
        ASSERT_TRUE(keptCount == original || keptCount == sizes[0] || keptCount == sizes[1]) << keptCount;
        keptSeen.insert(keptCount);
    }
    // Temporary copies of killed updates are cleared by the next one.
    {
        const Database database = testing::OpenStore(folder.Path());
        ASSERT_TRUE(KeepStoreBeforeUpdate(folder.Path()).has_value());
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "inc")) {
        EXPECT_EQ(entry.path().filename().string().find(".before-update.tmp"), std::string::npos) << entry.path();
    }
    EXPECT_GE(keptSeen.size(), 2u);

    // Kills landed inside a transaction (a journal to roll back) and between them.
    EXPECT_GT(hotJournals, 0);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace tesseron
