// backup, restore, update-script and update on a temporary program folder.

#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "maintenance/core/DrawDatabaseBackup.h"

#include "CliFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tesseron::cli {
namespace {

// Counts the stored drawings of game cpid in the folder's database, or returns -1 when the read
// fails, so a failed read never matches a real count.
long Drawings(const std::filesystem::path& folder, std::int32_t cpid) {
    auto database = OpenDrawDatabase(folder);
    const auto drawings = ReadDrawings(*database, cpid);
    return drawings ? static_cast<long>(drawings->size()) : -1;
}

// Builds the two CRLF lines a script uses for one drawing: an INSERT of the label, then an UPDATE
// setting its numbers with an empty result2. An INSERT without its UPDATE leaves a drawing with no
// numbers.
std::string ScriptOf(std::int32_t cpid, const std::string& label, const std::string& result) {
    const std::string game = std::to_string(cpid);
    return "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(" + game + ", '" + label + "')\r\n" +
           "UPDATE FL_Issue SET result='" + result + "', result2='' where cpid=" + game + " and LotIssue='" + label +
           "'\r\n";
}

class MaintenanceCommandsTest : public CliFixture {};

// The running program's lock as the window takes it (Qt's QLockFile on Unix): the file created
// exclusively, holding the process id, name and host, with an exclusive flock for as long as
// the program runs.
class HeldProgramLock {
public:
    // O_EXCL makes the open fail if the lock file already exists, and LOCK_NB makes the flock fail
    // instead of waiting, so a lock already held shows up as a test failure.
    explicit HeldProgramLock(const std::filesystem::path& folder) : file_(folder / "tesseron.lock") {
        descriptor_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        EXPECT_GE(descriptor_, 0);
        EXPECT_EQ(::flock(descriptor_, LOCK_EX | LOCK_NB), 0);
        const std::string content = std::to_string(::getpid()) + "\ntesseron-lottery\nhost\n";
        // The lock file holds the process id, the program name and the host, one per line.
        EXPECT_EQ(::write(descriptor_, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    }
    ~HeldProgramLock() { Release(); }
    // As a killed program leaves it: the file stays, its flock is gone.
    void Release() {
        // Closing the descriptor drops the flock but leaves the file; resetting to -1 makes a
        // second Release, as from the destructor, do nothing.
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
    }

private:
    std::filesystem::path file_;
    int descriptor_ = -1;
};

TEST_F(MaintenanceCommandsTest, CommandsThatWriteTheStoresRefuseWhileTheProgramHoldsItsLock) {
    const auto backup = (folder_ / "saved.bak").string();
    // The backup is taken before the lock so the restore case has a real backup to be refused.
    ASSERT_EQ(Run({"backup", backup}).status, 0);
    const auto drawings = WriteText("drawings.txt", "2099001 01 02 03 04 05 06\r\n");
    const auto script = WriteText("one.sql", ScriptOf(18, "2099002", "01 02 03 04 05 06"));
    const long before = Drawings(folder_, 18);
    HeldProgramLock lock(folder_);

    const std::vector<std::vector<std::string>> writers{
        {"import", "--game", "18", drawings.string()},
        {"add", "--game", "18", "--label", "2099003", "--numbers", "01 02 03 04 05 06"},
        {"delete", "--game", "18", "--label", "2099001"},
        {"restore", backup},
        {"update", "--game", "18", "--file", script.string()},
    };
    // Each writer must be refused whole: bad-input status, a message naming the lock file, and
    // nothing on standard output.
    for (const auto& command : writers) {
        SCOPED_TRACE(command.front());
        const CliRun refused = Run(command);
        EXPECT_EQ(refused.status, kExitBadInput);
        EXPECT_NE(refused.err.find("the program is running"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("tesseron.lock"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    // No writer changed the drawings, and restore did not even save its before-restore copy.
    EXPECT_EQ(Drawings(folder_, 18), before);
    EXPECT_FALSE(std::filesystem::exists(BeforeRestorePath(folder_)));

    // Reading, and writing files of their own, stays allowed.
    const std::vector<std::vector<std::string>> readers{
        {"games"},
        {"draws", "--game", "18", "--last", "1"},
        {"export", "--game", "18", "--last", "2"},
        {"hotcold", "--game", "18"},
        {"table", "--game", "18", "--kind", "fenbu", "--last", "10"},
        {"backup", (folder_ / "while-running.bak").string()},
        {"update-script", "--game", "18"},
    };
    // Readers, and commands writing only their own output files, succeed under the lock.
    for (const auto& command : readers) {
        SCOPED_TRACE(command.front());
        const CliRun allowed = Run(command);
        EXPECT_EQ(allowed.status, 0) << allowed.err;
    }

    // A lock file left by a killed program holds nothing.
    lock.Release();
    // The stale file is still there; only its flock is gone, and that no longer blocks writers.
    ASSERT_TRUE(std::filesystem::exists(folder_ / "tesseron.lock"));
    const CliRun imported = Run({"import", "--game", "18", drawings.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // The import of 2099001 now goes through and adds its one drawing.
    EXPECT_EQ(Drawings(folder_, 18), before + 1);
}

TEST_F(MaintenanceCommandsTest, BackupAndRestoreBringBackTheEarlierDrawings) {
    const auto backup = (folder_ / "saved.bak").string();
    ASSERT_EQ(Run({"backup", backup}).status, 0);
    const long before = Drawings(folder_, 18);
    const auto script = WriteText("one.sql", ScriptOf(18, "2099001", "01 02 03 04 05 06"));
    // --replace with a one-drawing script removes every other drawing: with N stored, the report
    // reads before N, after 1, removed N.
    const CliRun updated = Run({"update", "--game", "18", "--replace", "--file", script.string()});
    ASSERT_EQ(updated.status, 0) << updated.err;
    EXPECT_EQ(updated.out, "drawings before " + std::to_string(before) +
                               ", after 1: added 1, corrected 0, unchanged 0, kept 0, removed " +
                               std::to_string(before) + "; lines skipped 0, drawings refused 0\n");
    EXPECT_EQ(Drawings(folder_, 18), 1);
    // The store before the update is kept as a restore keeps its own.
    auto kept = Database::Open(BeforeUpdatePath(folder_), kDrawDatabasePassword, Database::OpenMode::MustExist);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(static_cast<long>(ReadDrawings(*kept, 18)->size()), before);

    // Restoring brings the count back and keeps the replaced store at BeforeRestorePath.
    const CliRun restored = Run({"restore", backup});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(Drawings(folder_, 18), before);
    EXPECT_TRUE(std::filesystem::exists(BeforeRestorePath(folder_)));

    const auto text = WriteText("notes.bak", "hello\r\n");
    const CliRun refused = Run({"restore", text.string()});
    // A file that is not a backup fails with status 1 rather than the bad-input status, names the
    // file, and leaves the store unchanged.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(text.string()), std::string::npos) << refused.err;
    EXPECT_EQ(Drawings(folder_, 18), before);
}

TEST_F(MaintenanceCommandsTest, APublishedScriptUpdatesAnotherFolderToTheSameDrawings) {
    const auto scriptFile = folder_ / "ca649.sql";
    // The script is both written to a file and printed, and the two must be byte-identical.
    const CliRun written = Run({"update-script", "--game", "18", "--out", scriptFile.string()});
    ASSERT_EQ(written.status, 0) << written.err;
    const CliRun printed = Run({"update-script", "--game", "18"});
    std::ifstream file(scriptFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.out, text);
    EXPECT_TRUE(text.starts_with("INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '"));
    EXPECT_NE(text.find("')\r\nUPDATE FL_Issue SET result='"), std::string::npos);

    const auto other = folder_ / "other";
    std::ostringstream out, err;
    // The other folder, chosen with --folder, starts with the same shipped history, so every
    // drawing comes out unchanged and the counts match.
    ASSERT_EQ(RunCli({"--folder", other.string(), "update", "--game", "18", "--file", scriptFile.string()}, folder_,
                     out, err),
              0)
        << err.str();
    const long count = Drawings(folder_, 18);
    EXPECT_EQ(out.str(), "drawings before " + std::to_string(count) + ", after " + std::to_string(count) +
                             ": added 0, corrected 0, unchanged " + std::to_string(count) +
                             ", kept 0, removed 0; lines skipped 0, drawings refused 0\n");
    auto mine = OpenDrawDatabase(folder_);
    auto theirs = OpenDrawDatabase(other);
    const auto expected = ReadDrawings(*mine, 18);
    const auto actual = ReadDrawings(*theirs, 18);
    // Both folders must hold the same count, the same first label and the same last numbers.
    ASSERT_EQ(actual->size(), expected->size());
    EXPECT_EQ(actual->front().lotissue, expected->front().lotissue);
    EXPECT_EQ(actual->back().result, expected->back().result);
}

TEST_F(MaintenanceCommandsTest, BadInputAndRefusedScriptsHaveTheirStatuses) {
    // An empty script, a script for game 2 only, and a valid one-drawing script for game 18.
    const auto empty = WriteText("empty.sql", "");
    const auto foreign = WriteText("foreign.sql", ScriptOf(2, "1", "1 2 3 4 5 6 7"));
    const auto good = WriteText("good.sql", ScriptOf(18, "1", "1 2 3 4 5 6"));
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"backup"}, 2},
        {{"backup", "a", "b"}, 2},
        {{"backup", (folder_ / "missing" / "x.bak").string()}, 2},
        {{"restore"}, 2},
        {{"restore", (folder_ / "missing.bak").string()}, 2},
        {{"update-script"}, 2},
        {{"update-script", "--game", "x"}, 2},
        {{"update-script", "--game", "999"}, 2},
        {{"update", "--game", "18"}, 2},
        {{"update", "--game", "18", "--file", good.string(), "--url", "http://127.0.0.1/a.sql"}, 2},
        {{"update", "--game", "999", "--file", good.string()}, 2},
        {{"update", "--game", "18", "--file", (folder_ / "missing.sql").string()}, 2},
        {{"update", "--game", "18", "--url", "http://127.0.0.1/a.sql"}, 2},  // no downloader given here
        {{"update", "--game", "18", "--file", empty.string()}, 1},
        {{"update", "--game", "18", "--file", foreign.string()}, 1},
    };
    // Argument errors, including --file given together with --url or --url without a downloader,
    // exit with 2. A script that yields nothing for the game, being empty or only for game 2,
    // exits with 1. No case changes the drawings.
    const long before = Drawings(folder_, 18);
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.front() << " " << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(Drawings(folder_, 18), before);
    }
}

TEST_F(MaintenanceCommandsTest, UpdateKeepsDrawingsTheScriptLacksUnlessToldToReplace) {
    const long before = Drawings(folder_, 18);
    // 2099001 is valid, 2099002 holds 77, outside 1 to 49, and 2099003 has an INSERT without an
    // UPDATE, so it has no numbers.
    const auto script = WriteText("new.sql", ScriptOf(18, "2099001", "01 02 03 04 05 06") +
                                                 ScriptOf(18, "2099002", "01 02 03 04 05 77") +
                                                 "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '2099003')\r\n");
    // Without --replace the existing drawings are kept: one is added, all N are kept, two are
    // refused, and the status is still 0.
    const CliRun merged = Run({"update", "--game", "18", "--file", script.string()});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, "drawings before " + std::to_string(before) + ", after " + std::to_string(before + 1) +
                              ": added 1, corrected 0, unchanged 0, kept " + std::to_string(before) +
                              ", removed 0; lines skipped 0, drawings refused 2\n");
    // Each refused drawing is named with its reason.
    EXPECT_NE(merged.err.find("drawing '2099002': the winning numbers must be 6 different numbers from 1 to 49"),
              std::string::npos)
        << merged.err;
    EXPECT_NE(merged.err.find("drawing '2099003': no numbers"), std::string::npos) << merged.err;
    EXPECT_EQ(Drawings(folder_, 18), before + 1);

    // A script whose only drawing is refused changes nothing, even with --replace.
    const auto lone = WriteText("lone.sql", "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '1')\r\n");
    // Status 1, and --replace does not empty the store when no drawing in the script survives.
    const CliRun refused = Run({"update", "--game", "18", "--replace", "--file", lone.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(Drawings(folder_, 18), before + 1);

    // Option order does not matter here. Rerunning the script with --replace leaves 2099001
    // unchanged and removes the N original drawings, leaving 1.
    const CliRun replaced = Run({"update", "--replace", "--game", "18", "--file", script.string()});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.out.find("unchanged 1, kept 0, removed " + std::to_string(before)), std::string::npos)
        << replaced.out;
    EXPECT_EQ(Drawings(folder_, 18), 1);
}

TEST_F(MaintenanceCommandsTest, UpdateFromAnAddressUsesTheGivenDownloader) {
    const long before = Drawings(folder_, 18);
    std::string askedAddress;
    // The fake downloader records the address it was given and serves a one-drawing script plus a
    // junk line; it ignores the cancellation flag.
    ScriptFetch serving = [&](const std::string& address,
                              const std::atomic<bool>&) -> std::expected<std::string, std::string> {
        askedAddress = address;
        return ScriptOf(18, "2099001", "1 2 3 4 5 6") + "junk\r\n";
    };
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"update", "--game", "18", "--url", "http://127.0.0.1:9/kaijiang/ca649.sql"}, folder_, out, err,
                     serving),
              0)
        << err.str();
    EXPECT_EQ(askedAddress, "http://127.0.0.1:9/kaijiang/ca649.sql");
    // The junk line counts as one skipped line.
    EXPECT_EQ(out.str(), "drawings before " + std::to_string(before) + ", after " + std::to_string(before + 1) +
                             ": added 1, corrected 0, unchanged 0, kept " + std::to_string(before) +
                             ", removed 0; lines skipped 1, drawings refused 0\n");
    // The downloaded script is not saved into the folder.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "inc" / "ca649.sql"));

    ScriptFetch failing = [](const std::string&, const std::atomic<bool>&) -> std::expected<std::string, std::string> {
        return std::unexpected("the server answered HTTP 404");
    };
    std::ostringstream out2, err2;
    // A downloader error ends the run with status 1 and passes its message to standard error.
    EXPECT_EQ(RunCli({"update", "--game", "18", "--url", "http://127.0.0.1:9/x.sql"}, folder_, out2, err2, failing), 1);
    EXPECT_NE(err2.str().find("HTTP 404"), std::string::npos);
    // The count is still the one left by the successful download, so the failed update changed
    // nothing.
    EXPECT_EQ(Drawings(folder_, 18), before + 1);
}

}  // namespace
}  // namespace tesseron::cli
