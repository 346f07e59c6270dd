// Backup and restore of the drawing database: what a good backup brings back, and every kind
// of wrong file refused with the live store untouched.

#include "data/core/StateStore.h"
#include "maintenance/core/DrawDatabaseBackup.h"

#include "MaintenanceFixture.h"

#include <sqlite3.h>

namespace tesseron {
namespace {

using testing::DrawingCount;

// The copy a restore checks before it installs it, "inc/scute.dll.new-<pid>"; none is left
// behind once a restore has ended.
bool RestoreCopyLeft(const std::filesystem::path& folder) {
    // Matches by prefix only, so a journal of such a copy also counts as left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "inc")) {
        if (entry.path().filename().string().starts_with("scute.dll.new-")) return true;
    }
    return false;
}

TEST(BackupRestoreTest, RestoringAnEarlierBackupRemovesTheDrawingsAddedSince) {
    testing::TemporaryFolder folder;
    const auto backup = folder.Path() / "drawings.bak";
    // An unrelated file already sits at the backup path, so the backup must replace it.
    testing::WriteBytes(backup, "an older file under the same name is overwritten");
    long before = 0;
    {
        // The scope closes the connection before the restore replaces the store.
        const Database database = testing::OpenStore(folder.Path());
        before = DrawingCount(database, 18);
        // The backup is taken before the insert, so it lacks drawing 2099001.
        ASSERT_TRUE(BackupDrawDatabase(folder.Path(), backup).has_value());
        ASSERT_TRUE(
            database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result) VALUES (18, '2099001', '1 2 3 4 5 6')"));
        ASSERT_EQ(DrawingCount(database, 18), before + 1);
    }
    // The backup passes the same check that a restore applies.
    const auto checked = CheckDrawDatabaseFile(backup);
    EXPECT_TRUE(checked.has_value()) << checked.error().detail;
    ASSERT_TRUE(RestoreDrawDatabase(folder.Path(), backup).has_value());
    {
        const Database restored = testing::OpenStore(folder.Path());
        EXPECT_EQ(DrawingCount(restored, 18), before);
        const auto drawings = ReadDrawings(restored, 18);
        // Only the first drawing returned is checked here; the count above covers the rest.
        EXPECT_NE((*drawings)[0].lotissue, "2099001");
    }
    // The replaced store is kept whole for undoing by hand.
    auto kept = Database::Open(BeforeRestorePath(folder.Path()), kDrawDatabasePassword, Database::OpenMode::MustExist);
    ASSERT_TRUE(kept.has_value());
    // The kept store still holds the drawing inserted after the backup.
    EXPECT_EQ(DrawingCount(*kept, 18), before + 1);
    EXPECT_FALSE(RestoreCopyLeft(folder.Path()));
    // No temporary file of the backup is left beside it.
    int besideBackup = 0;
    // inc is a directory and is not counted, so the backup must be the only regular file here.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        besideBackup += entry.is_regular_file();
    EXPECT_EQ(besideBackup, 1);
}

TEST(BackupRestoreTest, ABackupIsAConsistentCopyEvenDuringAnotherWrite) {
    testing::TemporaryFolder folder;
    // This connection stays open for the whole test, holding the transaction begun below.
    const Database writer = testing::OpenStore(folder.Path());
    const long before = DrawingCount(writer, 18);
    // A transaction still open in another connection is not half in the backup.
    ASSERT_TRUE(writer.Execute("BEGIN"));
    // The delete is uncommitted when the backup runs. After the rollback the copy must still hold
    // the count from before, so the backup saw only committed data.
    ASSERT_TRUE(writer.Execute("DELETE FROM FL_Issue WHERE cpid = 18"));
    const auto backup = folder.Path() / "during.bak";
    ASSERT_TRUE(BackupDrawDatabase(folder.Path(), backup).has_value());
    ASSERT_TRUE(writer.Execute("ROLLBACK"));
    auto copy = Database::Open(backup, kDrawDatabasePassword, Database::OpenMode::MustExist);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(DrawingCount(*copy, 18), before);
}

TEST(BackupRestoreTest, ABackupToAnUnwritablePlaceFailsAndLeavesNothing) {
    testing::TemporaryFolder folder;
    // The parent folder does not exist. The backup must fail as CannotWriteFile and must not
    // create that folder.
    auto failed = BackupDrawDatabase(folder.Path(), folder.Path() / "no-such-folder" / "x.bak");
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().kind, MaintenanceError::Kind::CannotWriteFile);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no-such-folder"));
}

void MakePlainSqliteDatabase(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    // Opened with plain sqlite3_open and no key, under the table names the drawing database uses.
    ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TABLE FL_Issue (cpid, lotissue, result, result2, result3);"
                           "CREATE TABLE FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
}

void MakeKeyedDatabaseWithOtherTables(const std::filesystem::path& file) {
    // Opened with the drawing password, but FL_Issue has only three columns, so only the column
    // check can refuse it.
    auto database = Database::Open(file, kDrawDatabasePassword, Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(database.has_value());
    ASSERT_TRUE(
        database->ExecuteScript("CREATE TABLE FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball);"
                                "CREATE TABLE FL_Issue (cpid, lotissue, result);"));
}

TEST(BackupRestoreTest, WrongFilesAreRefusedByNameAndTheLiveStoreStaysAsItWas) {
    testing::TemporaryFolder folder;
    { testing::OpenStore(folder.Path()); }
    const auto live = DrawDatabasePath(folder.Path());
    // Every refusal below is followed by a byte-for-byte comparison with this snapshot.
    const std::string liveBytes = testing::ReadBytes(live);
    const auto files = folder.Path() / "chosen";
    std::filesystem::create_directories(files);

    const auto good = files / "good.bak";
    ASSERT_TRUE(BackupDrawDatabase(folder.Path(), good).has_value());
    const std::string goodBytes = testing::ReadBytes(good);
    // The backup must span more than two 4096-byte pages, so that the one-page and half-length
    // files are real cuts.
    ASSERT_GT(goodBytes.size(), 8192u);

    testing::WriteBytes(files / "notes.bak", "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '1')\r\n");
    // The explicit length 20 keeps the embedded zero bytes of this PNG-like header.
    testing::WriteBytes(files / "picture.bak",
                        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + std::string(4000, '\x7f'));
    testing::WriteBytes(files / "empty.bak", "");
    testing::WriteBytes(files / "truncated.bak", goodBytes.substr(0, goodBytes.size() / 2));
    testing::WriteBytes(files / "one-page.bak", goodBytes.substr(0, 4096));
    std::string flipped = goodBytes;
    // XOR with 0x55 changes one byte 100 bytes before the end and leaves the size as it was.
    flipped[flipped.size() - 100] = static_cast<char>(flipped[flipped.size() - 100] ^ 0x55);
    testing::WriteBytes(files / "damaged.bak", flipped);
    MakePlainSqliteDatabase(files / "plain-sqlite.bak");
    MakeKeyedDatabaseWithOtherTables(files / "other-tables.bak");
    // The saved state: a real store of this program under another password.
    { ASSERT_TRUE(OpenStateStore(folder.Path()).has_value()); }
    // Copies the state store's file, which is under inc as fangan.dll.
    std::filesystem::copy_file(folder.Path() / "inc" / "fangan.dll", files / "state-store.bak");

    const char* const names[] = {"notes.bak",        "picture.bak",      "empty.bak",
                                 "truncated.bak",    "one-page.bak",     "damaged.bak",
                                 "plain-sqlite.bak", "other-tables.bak", "state-store.bak"};
    // Each refusal must name the file at the start of its detail, move nothing aside and leave no
    // copy behind. This shows the check runs before the live store is touched.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto refused = RestoreDrawDatabase(folder.Path(), files / name);
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, MaintenanceError::Kind::NotADrawingDatabase);
        EXPECT_TRUE(refused.error().detail.starts_with((files / name).string())) << refused.error().detail;
        EXPECT_EQ(testing::ReadBytes(live), liveBytes);
        EXPECT_FALSE(std::filesystem::exists(BeforeRestorePath(folder.Path())));
        EXPECT_FALSE(RestoreCopyLeft(folder.Path()));
    }
    // A file that is not there counts as unreadable, not as a wrong kind of file.
    auto missing = RestoreDrawDatabase(folder.Path(), files / "missing.bak");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, MaintenanceError::Kind::CannotReadFile);
    EXPECT_EQ(testing::ReadBytes(live), liveBytes);
    // And the good one is taken.
    EXPECT_TRUE(RestoreDrawDatabase(folder.Path(), good).has_value());
}

// A copy of a good backup changed by `script` (run with the drawing database's key).
void CraftBackup(const std::filesystem::path& good, const std::filesystem::path& crafted, std::string_view script) {
    // Overwriting lets the same target name be crafted again.
    std::filesystem::copy_file(good, crafted, std::filesystem::copy_options::overwrite_existing);
    auto database = Database::Open(crafted, kDrawDatabasePassword, Database::OpenMode::MustExist);
    ASSERT_TRUE(database.has_value()) << database.error().message;
    // The script runs inside the opened copy, so its changes are written into that copy.
    const auto changed = database->ExecuteScript(script);
    ASSERT_TRUE(changed.has_value()) << script << ": " << changed.error().message;
}

// Each case first creates a table named rebuilt with the definition it wants. This text then moves
// FL_Issue's five columns into it and renames it back to FL_Issue.
constexpr const char* kRebuildIssue =
    "INSERT INTO rebuilt SELECT cpid, lotissue, result, result2, result3 FROM FL_Issue; DROP TABLE FL_Issue; "
    "ALTER TABLE rebuilt RENAME TO FL_Issue;";

TEST(BackupRestoreTest, BackupsThatOpenButCannotBeUsedAreRefusedNamingTheFault) {
    testing::TemporaryFolder folder;
    { testing::OpenStore(folder.Path()); }
    const auto live = DrawDatabasePath(folder.Path());
    const std::string liveBytes = testing::ReadBytes(live);
    const auto good = folder.Path() / "good.bak";
    ASSERT_TRUE(BackupDrawDatabase(folder.Path(), good).has_value());

    struct Case {
        const char* name;
        std::string script;
        // An empty string here, as in the accepted cases, is never searched for.
        const char* named;  // a part of the refusal that says what is wrong
    };
    // Each case changes one thing in a good backup; for example, pool-70000 sets "from" to 70000
    // for cpid 18.
    const std::vector<Case> refused{
        {"issue-view", "ALTER TABLE FL_Issue RENAME TO kept; CREATE VIEW FL_Issue AS SELECT * FROM kept;",
         "FL_Issue is a view"},
        {"games-view", "ALTER TABLE FL_leixing RENAME TO kept; CREATE VIEW FL_leixing AS SELECT * FROM kept;",
         "FL_leixing is a view"},
        {"wiping-trigger", "CREATE TRIGGER wipe AFTER INSERT ON FL_Issue BEGIN DELETE FROM FL_Issue; END;",
         "trigger wipe"},
        {"games-trigger", "CREATE TRIGGER t BEFORE UPDATE ON FL_leixing BEGIN SELECT 1; END;", "trigger t"},
        {"other-view", "CREATE VIEW newest AS SELECT * FROM FL_Issue;", "view newest"},
        {"pool-70000", "UPDATE FL_leixing SET \"from\" = 70000 WHERE cpid = 18;", "from = 70000"},
        {"pool-as-text", "UPDATE FL_leixing SET \"from\" = 'many' WHERE cpid = 18;", "from = many"},
        {"ticket-0", "UPDATE FL_leixing SET \"match\" = 0 WHERE cpid = 18;", "match = 0"},
        {"ticket-above-pool", "UPDATE FL_leixing SET \"match\" = 7, \"from\" = 5 WHERE cpid = 18;", "match = 7"},
        {"bonus-9", "UPDATE FL_leixing SET powerball = 9 WHERE cpid = 18;", "powerball = 9"},
        {"game-id-0", "UPDATE FL_leixing SET cpid = 0 WHERE cpid = 18;", "cpid = 0"},
        {"column-missing",
         "CREATE TABLE rebuilt (cpid INTEGER, lotissue TEXT, result TEXT, result2 TEXT); INSERT INTO rebuilt SELECT "
         "cpid, "
         "lotissue, result, result2 FROM FL_Issue; DROP TABLE FL_Issue; ALTER TABLE rebuilt RENAME TO FL_Issue;",
         "FL_Issue with exactly its columns"},
        {"column-extra", "ALTER TABLE FL_Issue ADD COLUMN note TEXT;", "FL_Issue with exactly its columns"},
        {"column-required",
         std::string("CREATE TABLE rebuilt (cpid INTEGER, lotissue TEXT, result TEXT NOT NULL, result2 TEXT, "
                     "result3 TEXT);") +
             kRebuildIssue,
         "(not)"},
        {"check-rule",
         std::string("CREATE TABLE rebuilt (cpid INTEGER, lotissue TEXT, result TEXT, result2 TEXT, "
                     "result3 TEXT CHECK (result3 IS NOT NULL));") +
             kRebuildIssue,
         "(check)"},
        {"drawing-key",
         std::string("DELETE FROM FL_Issue; CREATE TABLE rebuilt (cpid INTEGER, lotissue TEXT PRIMARY KEY, "
                     "result TEXT, result2 TEXT, result3 TEXT);") +
             kRebuildIssue,
         "lotissue is a key"},
        {"games-without-key",
         "CREATE TABLE g (cpid INTEGER, cpname TEXT, country TEXT, \"from\" INTEGER, \"match\" INTEGER, powerball "
         "INTEGER);"
         "INSERT INTO g SELECT * FROM FL_leixing; DROP TABLE FL_leixing; ALTER TABLE g RENAME TO FL_leixing;",
         "cpid is not the table's integer key"},
        {"unique-index", "CREATE UNIQUE INDEX one_name ON FL_leixing (cpid, cpname);", "index one_name"},
        {"expression-index", "CREATE INDEX lowered ON FL_Issue (lower(lotissue));", "index lowered"},
        {"partial-index", "CREATE INDEX some ON FL_Issue (cpid) WHERE result2 <> '';", "index some"},
    };
    for (const Case& item : refused) {
        SCOPED_TRACE(item.name);
        const auto crafted = folder.Path() / (std::string(item.name) + ".bak");
        CraftBackup(good, crafted, item.script);
        const auto checked = CheckDrawDatabaseFile(crafted);
        ASSERT_FALSE(checked.has_value());
        EXPECT_EQ(checked.error().kind, MaintenanceError::Kind::NotADrawingDatabase);
        // The detail must contain the named text, such as "from = 70000", which says which rule
        // failed.
        EXPECT_NE(checked.error().detail.find(item.named), std::string::npos) << checked.error().detail;
        // The restore must refuse the file as well, and the live store must stay byte for byte
        // unchanged.
        ASSERT_FALSE(RestoreDrawDatabase(folder.Path(), crafted).has_value());
        EXPECT_EQ(testing::ReadBytes(live), liveBytes);
        EXPECT_FALSE(RestoreCopyLeft(folder.Path()));
    }

    // What the program itself may have made of a store passes: an index of its own choosing,
    // a store from before the index of the drawing order, columns named in other cases.
    const std::vector<Case> taken{
        {"plain-index", "CREATE INDEX by_result ON FL_Issue (result);", ""},
        {"no-order-index", "DROP INDEX FL_Issue_game_order;", ""},
        {"column-case",
         std::string("CREATE TABLE rebuilt (CPID INTEGER, LotIssue TEXT, Result TEXT, Result2 TEXT, Result3 TEXT);") +
             kRebuildIssue,
         ""},
    };
    for (const Case& item : taken) {
        SCOPED_TRACE(item.name);
        const auto crafted = folder.Path() / (std::string(item.name) + ".bak");
        CraftBackup(good, crafted, item.script);
        const auto checked = CheckDrawDatabaseFile(crafted);
        // Crafted copies that pass are only checked, not restored, except the one restored below.
        EXPECT_TRUE(checked.has_value()) << checked.error().detail;
    }
    // The store restored from before the order index gets it back on its first open.
    ASSERT_TRUE(RestoreDrawDatabase(folder.Path(), folder.Path() / "no-order-index.bak").has_value());
    // Opening through OpenStore is what must recreate FL_Issue_game_order; the count query expects
    // exactly one such entry.
    const Database restored = testing::OpenStore(folder.Path());
    EXPECT_EQ(testing::CountRows(restored, "SELECT count(*) FROM sqlite_master WHERE name = 'FL_Issue_game_order'"), 1);
}

}  // namespace
}  // namespace tesseron
