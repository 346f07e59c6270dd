/*
 * Tests AddDrawing, DeleteDrawing and DeleteAllDrawings on the fixture's database. Date labels are
 * stored as day numbers, so a date written in any accepted form and its stored number name the
 * same drawing. Every rejected entry reports a kind and the box at fault and stores nothing. A
 * failing insert comes back as StoreFailed with the database's message.
 */
#include "analysis/core/DrawingEntry.h"

#include "AnalysisStore.h"

namespace tesseron {
namespace {

using Kind = EntryProblem::Kind;
using Field = EntryProblem::Field;

class DrawingEntryTest : public testing::AnalysisStore {};

TEST_F(DrawingEntryTest, StoresDatesAsDayNumbersAndOtherLabelsAsTyped) {
    // The padded date is trimmed and stored as 39571. "2008001" is not read as a date, and "40000"
    // is kept exactly as typed.
    ASSERT_TRUE(AddDrawing(*database_, game_, {" 2008-05-03 ", "01 02 03 04 05 06", "07", ""}));
    // Main numbers are stored as typed, without zero padding.
    ASSERT_TRUE(AddDrawing(*database_, game_, {"2008001", "1 2 3 4 5 7", "", "9"}));
    ASSERT_TRUE(AddDrawing(*database_, game_, {"40000", "01 02 03 04 05 08", "", ""}));
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"39571", "2008001", "40000"}));
    auto rows = database_->Query("SELECT result, result2, result3 FROM FL_Issue WHERE cpid = ? ORDER BY rowid",
                                 {std::int64_t{game_.cpid}});
    rows->MoveFirst();
    EXPECT_EQ(rows->Text("result2"), "7");
    EXPECT_EQ(rows->Text("result3"), "0");  // an empty bonus box stores 0
    rows->MoveNext();
    EXPECT_EQ(rows->Text("result"), "1 2 3 4 5 7");
}

TEST_F(DrawingEntryTest, RejectsWhatItCannotStoreAndNamesTheBox) {
    // This stored drawing is dated 2008-05-03, so both "39571" and "2008/5/3" collide with it
    // below.
    ASSERT_TRUE(AddDrawing(*database_, game_, {"2008-05-03", "01 02 03 04 05 06", "", ""}));
    const struct {
        DrawingEntryInput input;
        Kind kind;
        Field field;
    } cases[] = {
        {{"  ", "01 02 03 04 05 06", "", ""}, Kind::EmptyLabel, Field::Label},
        {{"39571", "01 02 03 04 05 07", "", ""}, Kind::LabelExists, Field::Label},  // the same day, written as stored
        {{"2008/5/3", "01 02 03 04 05 07", "", ""}, Kind::LabelExists, Field::Label},
        {{"9", "01 02 03 04 05", "", ""}, Kind::MainNumbers, Field::Numbers},        // too few
        {{"9", "01 02 03 04 05 06 07", "", ""}, Kind::MainNumbers, Field::Numbers},  // too many
        {{"9", "01 02 03 04 05 05", "", ""}, Kind::MainNumbers, Field::Numbers},     // repeated
        {{"9", "01 02 03 04 05 50", "", ""}, Kind::MainNumbers, Field::Numbers},     // beyond the pool
        {{"9", "00 02 03 04 05 06", "", ""}, Kind::MainNumbers, Field::Numbers},
        {{"9", "01,02 03 04 05 06 07", "", ""}, Kind::MainNumbers, Field::Numbers},  // a comma is no separator
        {{"9", "01 02 03 04 05 06", "50", ""}, Kind::Bonus, Field::Bonus1},
        {{"9", "01 02 03 04 05 06", "", "x"}, Kind::Bonus, Field::Bonus2},
    };
    for (const auto& c : cases) {
        const auto added = AddDrawing(*database_, game_, c.input);
        ASSERT_FALSE(added.has_value()) << c.input.label << " / " << c.input.numbers;
        EXPECT_EQ(added.error().kind, c.kind) << c.input.label << " / " << c.input.numbers;
        EXPECT_EQ(added.error().field, c.field) << c.input.label << " / " << c.input.numbers;
    }
    EXPECT_EQ(StoredLabels().size(), 1u) << "nothing is stored from a rejected entry";
}

TEST_F(DrawingEntryTest, AFailedStoreIsReportedAsSuch) {
    ASSERT_TRUE(
        database_->ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON FL_Issue BEGIN "
                                 "SELECT RAISE(ABORT, 'disk full'); END;"));
    const auto added = AddDrawing(*database_, game_, {"9", "01 02 03 04 05 06", "", ""});
    ASSERT_FALSE(added.has_value());
    EXPECT_EQ(added.error().kind, Kind::StoreFailed);
    EXPECT_NE(added.error().detail.find("disk full"), std::string::npos);
}

TEST_F(DrawingEntryTest, DeletesExactlyOneDrawingAndSaysWhenNoneMatches) {
    // Two rows share the label "2008001", and a single delete removes only one of them.
    Store("39571", "01 02 03 04 05 06");
    Store("2008001", "01 02 03 04 05 06");
    Store("2008001", "01 02 03 04 05 07");
    Store("36526", "01 02 03 04 05 08");
    EXPECT_EQ(DeleteDrawing(*database_, game_.cpid, "2008001"), DeleteOutcome::Deleted);
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"39571", "2008001", "36526"}));
    // The padded date is trimmed and matches the stored 39571. "2000-01-01" matches 36526. The
    // same date again finds nothing, and so does the right label under another cpid.
    EXPECT_EQ(DeleteDrawing(*database_, game_.cpid, " 2008-05-03 "), DeleteOutcome::Deleted);
    EXPECT_EQ(DeleteDrawing(*database_, game_.cpid, "2000-01-01"), DeleteOutcome::Deleted);
    EXPECT_EQ(DeleteDrawing(*database_, game_.cpid, "2008-05-03"), DeleteOutcome::NotFound);
    EXPECT_EQ(DeleteDrawing(*database_, game_.cpid + 1, "2008001"), DeleteOutcome::NotFound);
    EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"2008001"}));
}

TEST_F(DrawingEntryTest, DeletingAllRemovesEveryDrawingOfTheGameOnly) {
    // More drawings than a 16-bit counter reaches.
    ASSERT_TRUE(database_->ExecuteScript(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
        "INSERT INTO FL_Issue (cpid, lotissue, result) SELECT 9001, i, '01 02 03 04 05 06' FROM n;"));
    auto others = database_->Query("SELECT count(*) AS n FROM FL_Issue WHERE cpid <> ?", {std::int64_t{game_.cpid}});
    const double otherDrawings = others->Number("n");
    ASSERT_GT(otherDrawings, 0) << "the shipped games keep their drawings";
    // The returned count must equal the exact number of rows removed, 33000.
    EXPECT_EQ(DeleteAllDrawings(*database_, game_.cpid), 33000);
    EXPECT_TRUE(StoredLabels().empty());
    others = database_->Query("SELECT count(*) AS n FROM FL_Issue WHERE cpid <> ?", {std::int64_t{game_.cpid}});
    // The other games' row count must be the same before and after.
    EXPECT_EQ(others->Number("n"), otherDrawings);
}

}  // namespace
}  // namespace tesseron
