#include "data/core/Database.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(DatabaseTest, WrongKeyAndMissingFileFailAtOpen) {
    testing::TemporaryFolder folder;
    const auto file = folder.Path() / "store.db";
    EXPECT_FALSE(Database::Open(file, "secret", Database::OpenMode::MustExist));
    {
        auto created = Database::Open(file, "secret", Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(created) << created.error().message;
        ASSERT_TRUE(created->ExecuteScript("CREATE TABLE t (a TEXT);"));
    }
    auto wrong = Database::Open(file, "not the secret", Database::OpenMode::MustExist);
    EXPECT_FALSE(wrong);
    EXPECT_TRUE(Database::Open(file, "secret", Database::OpenMode::MustExist));
}

TEST(DatabaseTest, BoundTextIsNeverReadAsSql) {
    testing::TemporaryFolder folder;
    auto database = Database::Open(folder.Path() / "s.db", "k", Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->ExecuteScript("CREATE TABLE t (name TEXT);"));
    const std::string hostile = "x'); DROP TABLE t; --";
    ASSERT_TRUE(database->Execute("INSERT INTO t (name) VALUES (?)", {hostile}));
    auto rows = database->Query("SELECT name FROM t WHERE name = ?", {hostile});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 1u);
    EXPECT_EQ(rows->Text("name"), hostile);
}

TEST(RecordSetTest, CursorStopsOneStepOutsideEitherEnd) {
    RecordSet rows({"n"}, {{std::int64_t{1}}, {std::int64_t{2}}, {std::int64_t{3}}});
    rows.MoveFirst();
    EXPECT_EQ(rows.Number("n"), 1);
    rows.Move(5);
    EXPECT_TRUE(rows.IsEof());
    EXPECT_EQ(rows.Text("n"), "");
    rows.MoveLast();
    EXPECT_EQ(rows.Number(0), 3);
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
    auto failed = database->InTransaction([&]() -> DbResult<void> {
        (void)database->Execute("INSERT INTO t VALUES (1)");
        return std::unexpected(DatabaseError{"interrupted"});
    });
    EXPECT_FALSE(failed);
    EXPECT_TRUE(database->Query("SELECT * FROM t")->IsEmpty());
}

TEST(SqlValueTest, NumbersReadByTheirLeadingValue) {
    EXPECT_EQ(SqlValueNumber(std::string(" 05 ")), 5);
    EXPECT_EQ(SqlValueNumber(std::string("")), 0);
    EXPECT_EQ(SqlValueNumber(std::string("2.5")), 2.5);
    EXPECT_EQ(SqlValueText(std::int64_t{7}), "7");
    EXPECT_EQ(SqlValueText(7.0), "7");
    EXPECT_EQ(SqlValueText(SqlValue{}), "");
}

}  // namespace
}  // namespace tesseron
