/*
 * Tests Database and RecordSet: opening keyed store files by mode, bound parameters, cursor
 * movement, transactions undone on failure, and opens made while another connection holds an
 * exclusive lock. Each test works on files in a TemporaryFolder and reopens them through
 * Database::Open. The HeldStore helper keeps a writer inside an uncommitted transaction, so both
 * the default wait and a short timeout can be observed. A busy failure and a wrong key are told
 * apart by DatabaseError::busy and by the message text.
 */
#include "data/core/Database.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace tesseron {
namespace {

TEST(DatabaseTest, WrongKeyAndMissingFileFailAtOpen) {
    testing::TemporaryFolder folder;
    const auto file = folder.Path() / "store.db";
    // MustExist refuses a file that is not there yet; only CreateIfMissing makes one.
    EXPECT_FALSE(Database::Open(file, "secret", Database::OpenMode::MustExist));
    {
        // The inner block closes the creating connection before the same file is opened again.
        auto created = Database::Open(file, "secret", Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(created) << created.error().message;
        ASSERT_TRUE(created->ExecuteScript("CREATE TABLE t (a TEXT);"));
    }
    // The file exists, yet a different key opens no store.
    auto wrong = Database::Open(file, "not the secret", Database::OpenMode::MustExist);
    EXPECT_FALSE(wrong);
    EXPECT_TRUE(Database::Open(file, "secret", Database::OpenMode::MustExist));
}

TEST(DatabaseTest, BoundTextIsNeverReadAsSql) {
    testing::TemporaryFolder folder;
    auto database = Database::Open(folder.Path() / "s.db", "k", Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->ExecuteScript("CREATE TABLE t (name TEXT);"));
    // The text holds quote and statement syntax; bound as a parameter it is stored and matched as
    // one plain value, so the table stays and exactly one row comes back.
    const std::string hostile = "x'); DROP TABLE t; --";
    ASSERT_TRUE(database->Execute("INSERT INTO t (name) VALUES (?)", {hostile}));
    auto rows = database->Query("SELECT name FROM t WHERE name = ?", {hostile});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 1u);
    EXPECT_EQ(rows->Text("name"), hostile);
}

TEST(RecordSetTest, CursorStopsOneStepOutsideEitherEnd) {
    // A RecordSet built from column names and rows needs no database; its rows hold 1, 2 and 3.
    RecordSet rows({"n"}, {{std::int64_t{1}}, {std::int64_t{2}}, {std::int64_t{3}}});
    rows.MoveFirst();
    EXPECT_EQ(rows.Number("n"), 1);
    // From row 1 a move of 5 overshoots, so the cursor stops at EOF, one past the last row, where
    // Text gives an empty string.
    rows.Move(5);
    EXPECT_TRUE(rows.IsEof());
    EXPECT_EQ(rows.Text("n"), "");
    rows.MoveLast();
    EXPECT_EQ(rows.Number(0), 3);
    // Likewise a move of -10 from row 3 stops at BOF, one before the first row, so a single
    // MoveNext lands on row 1.
    rows.Move(-10);
    EXPECT_TRUE(rows.IsBof());
    rows.MoveNext();
    EXPECT_EQ(rows.Number("N"), 1);  // column names ignore case
}

TEST(DatabaseTest, TransactionRollsBackWhenTheWorkFails) {
    testing::TemporaryFolder folder;
    auto database = Database::Open(folder.Path() / "s.db", "k", Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->ExecuteScript("CREATE TABLE t (n INTEGER);"));
    // The insert inside the lambda succeeds, but the error it returns makes InTransaction fail and
    // undo the insert, leaving the table empty.
    auto failed = database->InTransaction([&]() -> DbResult<void> {
        (void)database->Execute("INSERT INTO t VALUES (1)");
        return std::unexpected(DatabaseError{"interrupted"});
    });
    EXPECT_FALSE(failed);
    EXPECT_TRUE(database->Query("SELECT * FROM t")->IsEmpty());
}

// Another connection in the middle of a commit: it holds the exclusive lock that keeps every
// reader out, the state a second process meets while the first one writes.
class HeldStore {
public:
    explicit HeldStore(const std::filesystem::path& file) {
        auto opened = Database::Open(file, "k", Database::OpenMode::MustExist);
        EXPECT_TRUE(opened.has_value());
        writer_.emplace(std::move(*opened));
        EXPECT_TRUE(writer_->Execute("BEGIN EXCLUSIVE"));
        EXPECT_TRUE(writer_->Execute("INSERT INTO t VALUES (2)"));
    }
    void Commit() { EXPECT_TRUE(writer_->Execute("COMMIT")); }

private:
    // Held in an optional so the connection returned by Open can be moved in inside the
    // constructor body.
    std::optional<Database> writer_;
};

TEST(DatabaseTest, AnOpenDuringAnotherCommitWaitsForIt) {
    testing::TemporaryFolder folder;
    const auto file = folder.Path() / "s.db";
    {
        auto created = Database::Open(file, "k", Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(created);
        ASSERT_TRUE(created->ExecuteScript("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"));
    }
    HeldStore held(file);
    // The committer releases the lock after 300 ms while the main thread is already waiting in
    // Open, so the default wait must outlast that delay.
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.Commit();
    });
    // The first read of the schema waits for the commit instead of failing at once.
    auto second = Database::Open(file, "k", Database::OpenMode::MustExist);
    committer.join();
    ASSERT_TRUE(second.has_value()) << second.error().message;
    // Two rows, the one made with the file and the one the held writer committed, show the open
    // read after the commit.
    EXPECT_EQ(second->Query("SELECT * FROM t")->RecordCount(), 2u);
}

TEST(DatabaseTest, AStoreHeldPastTheWaitIsBusyNotAWrongPassword) {
    testing::TemporaryFolder folder;
    const auto file = folder.Path() / "s.db";
    {
        auto created = Database::Open(file, "k", Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(created);
        ASSERT_TRUE(created->ExecuteScript("CREATE TABLE t (n INTEGER);"));
    }
    HeldStore held(file);
    // The writer does not commit during the 50 ms wait, so Open gives up with a busy error.
    auto second = Database::Open(file, "k", Database::OpenMode::MustExist, std::chrono::milliseconds(50));
    ASSERT_FALSE(second.has_value());
    EXPECT_TRUE(second.error().busy);
    EXPECT_NE(second.error().message.find("busy"), std::string::npos) << second.error().message;
    EXPECT_EQ(second.error().message.find("wrong password"), std::string::npos) << second.error().message;
    // Committing releases the lock, so the next open gets as far as checking the key.
    held.Commit();
    // A wrong key is still told as such, and is not busy.
    auto wrong = Database::Open(file, "not k", Database::OpenMode::MustExist);
    ASSERT_FALSE(wrong.has_value());
    EXPECT_FALSE(wrong.error().busy);
    EXPECT_NE(wrong.error().message.find("wrong password"), std::string::npos) << wrong.error().message;
}

TEST(SqlValueTest, NumbersReadByTheirLeadingValue) {
    // Leading blanks are skipped and the leading value read: " 05 " gives 5, the empty string 0,
    // and 2.5 keeps its fraction.
    EXPECT_EQ(SqlValueNumber(std::string(" 05 ")), 5);
    EXPECT_EQ(SqlValueNumber(std::string("")), 0);
    EXPECT_EQ(SqlValueNumber(std::string("2.5")), 2.5);
    EXPECT_EQ(SqlValueText(std::int64_t{7}), "7");
    // A double with no fraction is written without a decimal point, and an empty SqlValue gives
    // the empty string.
    EXPECT_EQ(SqlValueText(7.0), "7");
    EXPECT_EQ(SqlValueText(SqlValue{}), "");
}

}  // namespace
}  // namespace tesseron
