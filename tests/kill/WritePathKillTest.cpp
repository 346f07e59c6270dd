// Every write path killed at random moments: the target is always the old file or the
// complete new one, and what the killed writer left behind is gone after the next start
// (or the next write to the same target).

#include "combos/core/FullCombination.h"
#include "combos/core/TicketFile.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "data/core/SavedState.h"
#include "data/core/StateStore.h"
#include "filter/core/FilterScheme.h"

#include "../support/ChildProcess.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace tesseron {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each test makes this many kill rounds after its one measured run, and each round calls prepare,
// write and check in that order.
constexpr int kRounds = 12;

// Reads in binary mode so that "\r\n" line ends are compared byte for byte. A missing file fails
// to open and reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists every entry, leftovers and hidden files included. The names are sorted so that the
// comparison with an expected vector does not depend on the order the directory gives.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `write` in a child and kills it after a random part of the time one whole write
// takes; after each kill `check` judges what was left. Returns how many children were killed
// before they finished, so a test can tell that it really interrupted something.
int KillRepeatedly(const std::function<void()>& prepare, const std::function<void()>& write,
                   const std::function<void(int round)>& check) {
    // The file is set up before the measured run as well, so that the run writes over the same
    // starting file as the killed rounds do.
    prepare();
    const auto started = Clock::now();
    // This first run is never killed. It must finish with 0, and its time, which includes starting
    // the child, sets the range of the kill delays.
    EXPECT_EQ(testing::RunInChild([&] {
                  write();
                  return 0;
              }),
              0)
        << "one whole write";
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    // A fixed seed makes the kill points repeat from one run to the next.
    std::mt19937 random(20261212);
    // Delays run from 0 to 1.2 times the measured time. For example, a whole write of 50000 µs
    // gives delays of 0 to 60000 µs, so some children finish and the check also sees the complete
    // new file.
    std::uniform_int_distribution<long> delay(0, whole.count() + whole.count() / 5);
    int killed = 0;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        const pid_t child = testing::StartChild([&] {
            write();
            return 0;
        });
        // Children that finished before this kill are reaped with their own exit status.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        // Only an exit status of 128 + SIGKILL counts as interrupted. A child that finished first
        // returns 0 and is not counted.
        if (testing::WaitForChild(child) == 128 + SIGKILL) ++killed;
        // The check runs only after the child has been waited for, so nothing is still writing.
        check(round);
    }
    return killed;
}

TEST(WritePathKillTest, TicketSave) {
    testing::TemporaryFolder folder;
    const fs::path target = folder.Path() / "tickets.txt";
    CombinationList list;
    std::vector<std::int16_t> picked;
    for (std::int16_t number = 1; number <= 26; ++number) picked.push_back(number);
    ASSERT_TRUE(FullCombination(list, picked, 6));
    const TicketLineFormat format{6, 1, {"07"}};
    // The expected text comes from one save to another file. The check therefore compares against
    // what SaveShownTickets itself writes, with nothing built by hand.
    ASSERT_TRUE(SaveShownTickets(folder.Path() / "expected.txt", list, format));
    const std::string complete = ReadAll(folder.Path() / "expected.txt");
    // Removed so that Names later sees only the target.
    fs::remove(folder.Path() / "expected.txt");
    // The old content differs from the complete one, so the two outcomes can be told apart.
    const std::string old = "(1) 01 02 03 04 05 06\r\n";

    const int killed = KillRepeatedly([&] { std::ofstream(target, std::ios::binary | std::ios::trunc) << old; },
                                      [&] { (void)SaveShownTickets(target, list, format); },
                                      [&](int round) {
                                          // A partly written file matches neither string and fails
                                          // here.
                                          const std::string now = ReadAll(target);
                                          EXPECT_TRUE(now == old || now == complete)
                                              << "round " << round << ": " << now.size() << " bytes";
                                          // The next save of the same file clears what the killed one left.
                                          ASSERT_TRUE(SaveShownTickets(target, list, format));
                                          // After that save, the target is the only file in the
                                          // folder.
                                          EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"tickets.txt"})
                                              << "round " << round;
                                      });
    // If no child was ever interrupted, the rounds proved nothing.
    EXPECT_GT(killed, 0);
}

TEST(WritePathKillTest, SchemeSave) {
    testing::TemporaryFolder folder;
    const fs::path target = folder.Path() / "mine.jzy";
    // The default settings are the old ones. Setting every check and every bound makes the new
    // text differ from the old.
    FilterSettings old;
    FilterSettings updated;
    for (std::size_t k = 0; k < updated.checks.size(); ++k) updated.checks[k] = 1;
    for (std::size_t k = 0; k < updated.bounds.size(); ++k) updated.bounds[k] = std::to_string(k);
    // The file is compared with these strings, so SaveSchemeFile must write exactly what
    // SchemeFileText returns.
    const std::string oldText = SchemeFileText(old);
    const std::string newText = SchemeFileText(updated);

    const int killed =
        KillRepeatedly([&] { ASSERT_TRUE(SaveSchemeFile(target, old)); },
                       [&] {
                           // A player saving over and over: each save must be whole on its own.
                           for (int i = 0; i < 60; ++i) (void)SaveSchemeFile(target, i % 2 == 0 ? updated : old);
                       },
                       [&](int round) {
                           const std::string now = ReadAll(target);
                           EXPECT_TRUE(now == oldText || now == newText) << "round " << round << ": " << now;
                           // Saving the old settings again both clears leftovers and checks that a
                           // save succeeds after the kill.
                           ASSERT_TRUE(SaveSchemeFile(target, old));
                           EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"mine.jzy"}) << "round " << round;
                       });
    EXPECT_GT(killed, 0);
}

TEST(WritePathKillTest, SavedState) {
    testing::TemporaryFolder folder;
    SavedState old;
    // The two states differ in window cpid (18 against 7), in the checked pad slot (4 against 16)
    // and in whether limits and conditions are present, so a mixture matches neither.
    old.window = WindowRow{1, 18};
    old.pad = PadRow{};
    old.pad->checked[4] = 1;
    SavedState updated = old;
    updated.window = WindowRow{3, 7};
    updated.pad->checked[4] = 0;
    updated.pad->checked[16] = 1;
    updated.limits = LimitRow{};
    updated.conditions = ConditionRow{};

    const int killed = KillRepeatedly(
        [&] {
            // The store is opened inside the lambda and closed when the lambda returns.
            auto store = OpenStateStore(folder.Path());
            ASSERT_TRUE(store);
            ASSERT_TRUE(WriteSavedState(*store, old));
        },
        [&] {
            auto store = OpenStateStore(folder.Path());
            // If the store fails to open, the loop condition stops the child before any write.
            for (int i = 0; store && i < 20; ++i) (void)WriteSavedState(*store, i % 2 == 0 ? updated : old);
        },
        [&](int round) {
            // The next start reads one whole state or the other, never a mixture.
            auto store = OpenStateStore(folder.Path());
            ASSERT_TRUE(store) << store.error().message;
            auto state = ReadSavedState(*store);
            ASSERT_TRUE(state);
            ASSERT_TRUE(state->window && state->pad) << "round " << round;
            // Requiring limits to be absent rejects an old window paired with new limits.
            const bool isOld = state->window->cpid == 18 && state->pad->checked[4] == 1 && !state->limits;
            const bool isNew =
                state->window->cpid == 7 && state->pad->checked[16] == 1 && state->limits && state->conditions;
            EXPECT_TRUE(isOld || isNew) << "round " << round;
            // Under inc, only the state store's file may remain after the next open: no temporary
            // or journal.
            EXPECT_EQ(Names(folder.Path() / "inc"), std::vector<std::string>{"fangan.dll"}) << "round " << round;
        });
    EXPECT_GT(killed, 0);
}

TEST(WritePathKillTest, FirstRunStoreCreation) {
    testing::TemporaryFolder folder;
    const fs::path inc = folder.Path() / "inc";
    // Removing inc each round makes every write create the store from nothing.
    const int killed =
        KillRepeatedly([&] { fs::remove_all(inc); }, [&] { (void)OpenDrawDatabase(folder.Path()); },
                       [&](int round) {
                           // A store in place is a whole one.
                           if (fs::exists(DrawDatabasePath(folder.Path()))) {
                               // MustExist keeps this check from creating a store. A file found
                               // here has to open as an existing store with the full catalogue of
                               // 25 games.
                               auto existing = Database::Open(DrawDatabasePath(folder.Path()), kDrawDatabasePassword,
                                                              Database::OpenMode::MustExist);
                               ASSERT_TRUE(existing) << "round " << round;
                               auto games = ReadCatalogue(*existing);
                               ASSERT_TRUE(games) << "round " << round;
                               EXPECT_EQ(games->size(), 25u) << "round " << round;
                           }
                           // The next start has the store and nothing else.
                           auto database = OpenDrawDatabase(folder.Path());
                           ASSERT_TRUE(database) << database.error().message;
                           auto drawings = ReadDrawings(*database, 18);
                           ASSERT_TRUE(drawings);
                           EXPECT_FALSE(drawings->empty());
                           // scute.dll is the only file left under inc.
                           EXPECT_EQ(Names(inc), std::vector<std::string>{"scute.dll"}) << "round " << round;
                       });
    EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace tesseron
