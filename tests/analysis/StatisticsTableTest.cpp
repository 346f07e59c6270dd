/*
 * Checks the statistics tables built from drawing records and the query that fetches recent
 * drawings. BuildStatisticsTable takes a TableKind, the drawings, the game and a function that
 * turns each label into shown text. It returns columns with headings, widths and alignment, plus
 * one row of coloured TableCells per drawing. SortStatisticsRows reorders those rows in place by
 * one column, comparing with CellLess. RecentDrawings reads from the database of the AnalysisStore
 * fixture.
 */
#include "analysis/core/RecentDrawings.h"
#include "analysis/core/StatisticsTable.h"

#include "AnalysisStore.h"

namespace tesseron {
namespace {

using testing::AnalysisStore;

// Label formatter that shows each label unchanged, so the first cell can be compared with the raw
// label.
std::string Plain(std::string_view label) { return std::string(label); }

// Collects a row's texts so the whole row can be checked against a vector of strings at once.
std::vector<std::string> Texts(const std::vector<TableCell>& row) {
    std::vector<std::string> texts;
    for (const TableCell& cell : row) texts.push_back(cell.text);
    return texts;
}

std::vector<std::string> Headings(const StatisticsTable& table) {
    std::vector<std::string> texts;
    for (const TableColumn& column : table.columns) texts.push_back(column.heading.text);
    return texts;
}

// Sets only from and match; the other CurrentGame fields keep their defaults.
CurrentGame Game(int from, int match) {
    CurrentGame game;
    game.from = static_cast<std::int16_t>(from);
    game.match = static_cast<std::int16_t>(match);
    return game;
}

// Id 0 and an empty last field; the bonus defaults to empty for drawings without one.
DrawRecord Drawing(std::string label, std::string result, std::string bonus = "") {
    return DrawRecord{0, std::move(label), std::move(result), std::move(bonus), ""};
}

TEST(StatisticsTableTest, RowsOfTheDrawingOneToSixInBothTables) {
    const std::vector<DrawRecord> drawings{Drawing("2008001", "1 2 3 4 5 6", "7")};
    const auto first = BuildStatisticsTable(TableKind::Metrics, drawings, Game(49, 6), Plain);
    ASSERT_EQ(first.rows.size(), 1u);
    // 21 is the sum 1+2+...+6, and the result is shown padded to two digits.
    EXPECT_EQ(Texts(first.rows[0]), (std::vector<std::string>{"2008001", "01 02 03 04 05 06", "7", "21", "3:3", "2",
                                                              "2", "2", "1", "5", "0", "0", "4"}));
    const auto second = BuildStatisticsTable(TableKind::Spread, drawings, Game(49, 6), Plain);
    // Zone columns 6 to 8 read 6, 0, 0 because all of 1 to 6 lie in the first zone, 01-16.
    EXPECT_EQ(Texts(second.rows[0]),
              (std::vector<std::string>{"2008001", "01 02 03 04 05 06", "7", "1", "6", "6:0", "6", "0", "0",
                                        "6:0:0:0:0:0:0:0", "1:1:1:1:1:1:0:0", "5"}));
}

TEST(StatisticsTableTest, LayoutsHeadingsAndColours) {
    const std::vector<DrawRecord> drawings{Drawing("1", "03 10 11 25 40 49")};
    const auto first = BuildStatisticsTable(TableKind::Metrics, drawings, Game(49, 6), Plain);
    ASSERT_EQ(first.columns.size(), 13u);
    EXPECT_EQ(first.columns[0].heading.text, "mestable1");
    EXPECT_EQ(first.columns[12].heading.text, "mestable13");
    EXPECT_EQ(first.columns[1].widthTwips, 1600);
    for (const TableColumn& column : first.columns) EXPECT_TRUE(column.centred);
    EXPECT_EQ(first.rows[0][0].foreground, (Rgb{64, 64, 64}));
    EXPECT_EQ(first.rows[0][1].foreground, (Rgb{0, 0, 255}));
    EXPECT_EQ(first.rows[0][3].background, (Rgb{242, 255, 242}));
    EXPECT_EQ(first.rows[0][12].background, (Rgb{242, 232, 255}));
    EXPECT_EQ(first.footerForeground, (Rgb{64, 64, 64}));

    const auto second = BuildStatisticsTable(TableKind::Spread, drawings, Game(49, 6), Plain);
    ASSERT_EQ(second.columns.size(), 12u);
    EXPECT_FALSE(second.columns[2].centred);
    EXPECT_TRUE(second.columns[3].centred);
    // The last zone ends at the pool size, not at 60.
    const std::vector<std::string> headings = Headings(second);
    // For a 49 pool the zones are 01-16, 17-32 and 33-49, so the last zone takes 17 numbers and
    // ends at 49.
    EXPECT_EQ(std::vector<std::string>(headings.begin() + 6, headings.begin() + 9),
              (std::vector<std::string>{"01-16", "17-32", "33-49"}));
    EXPECT_FALSE(second.columns[6].heading.isKey);
}

TEST(StatisticsTableTest, FiveOfThirtyFiveZonesAddUpAndNameThePool) {
    EXPECT_EQ(ZoneHeadings(35), (std::vector<std::string>{"01-12", "13-24", "25-35"}));
    EXPECT_EQ(ZoneHeadings(60), (std::vector<std::string>{"01-20", "21-40", "41-60"}));
    const std::vector<DrawRecord> drawings{Drawing("1", "01 12 13 24 25"), Drawing("2", "30 31 32 33 35"),
                                           Drawing("3", "02  04 06 08 10")};
    const auto table = BuildStatisticsTable(TableKind::Spread, drawings, Game(35, 5), Plain);
    // Drawing 1 puts 01 and 12 in zone 01-12, 13 and 24 in 13-24, and 25 in 25-35. The double
    // space in drawing 3 must not add an empty number, so every row still sums to 5.
    const std::vector<std::vector<int>> zones{{2, 2, 1}, {0, 0, 5}, {5, 0, 0}};
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        int sum = 0;
        for (std::size_t zone = 0; zone < 3; ++zone) {
            const int count = std::stoi(table.rows[row][6 + zone].text);
            EXPECT_EQ(count, zones[row][zone]) << "row " << row << " zone " << zone;
            sum += count;
        }
        EXPECT_EQ(sum, 5);
    }
}

TEST(StatisticsTableTest, RepeatsCompareWithTheRowAboveAndStartAtZero) {
    const std::vector<DrawRecord> drawings{Drawing("1", "01 02 03 04 05 06"), Drawing("2", "04 05 06 07 08 09"),
                                           Drawing("3", "10 11 12 13 14 15")};
    const auto table = BuildStatisticsTable(TableKind::Metrics, drawings, Game(49, 6), Plain);
    // Column 11 counts numbers shared with the row above. Drawing 2 shares 04 05 06 with drawing
    // 1, giving 3; the first row has no row above and shows 0.
    EXPECT_EQ(table.rows[0][11].text, "0");
    EXPECT_EQ(table.rows[1][11].text, "3");
    EXPECT_EQ(table.rows[2][11].text, "0");
    // Built again over the same drawings: the same column (no state left from the last build).
    const auto again = BuildStatisticsTable(TableKind::Metrics, drawings, Game(49, 6), Plain);
    EXPECT_EQ(Texts(again.rows[0]), Texts(table.rows[0]));
}

TEST(StatisticsTableTest, DistributionMarksDrawnNumbersOnZoneColours) {
    // The result also holds 50 and 0, outside a 49 pool. The table still has 50 columns: the label
    // column, then one per number 1 to 49, so a number's column index equals the number.
    const std::vector<DrawRecord> drawings{Drawing("39571", "01 17 33 49 50 0")};
    const auto table = BuildStatisticsTable(TableKind::Distribution, drawings, Game(49, 6),
                                            [](std::string_view label) { return "<" + std::string(label) + ">"; });
    ASSERT_EQ(table.columns.size(), 50u);
    // The first heading is a key like the other tables' headings, so that it is translated.
    EXPECT_TRUE(table.columns[0].heading.isKey);
    EXPECT_EQ(table.columns[0].heading.text, "mestable20");
    EXPECT_EQ(table.columns[7].heading.text, "07");
    EXPECT_EQ(table.columns[7].widthTwips, 248);
    const auto& row = table.rows[0];
    // The label goes through the given formatter, here wrapping it in angle brackets.
    EXPECT_EQ(row[0].text, "<39571>");
    for (int number : {1, 17, 33, 49}) {
        EXPECT_EQ(row[static_cast<std::size_t>(number)].text, (number < 10 ? "0" : "") + std::to_string(number));
        EXPECT_EQ(row[static_cast<std::size_t>(number)].background, (Rgb{0, 0, 200}));
        EXPECT_EQ(row[static_cast<std::size_t>(number)].foreground, (Rgb{255, 255, 255}));
    }
    // Undrawn numbers show no text on their zone's colour: 2 (zone one) and 34 (zone three) share
    // one background, while 18 and 32 in zone two have another.
    EXPECT_EQ(row[2].text, "");
    EXPECT_EQ(row[2].background, (Rgb{200, 250, 232}));
    EXPECT_EQ(row[18].background, (Rgb{255, 244, 211}));
    EXPECT_EQ(row[32].background, (Rgb{255, 244, 211}));
    EXPECT_EQ(row[34].background, (Rgb{200, 250, 232}));
}

// Clicking a heading sorts by the cells as a reader reads them: numbers by value, ratios and
// dates by their parts, the rest as text.
TEST(StatisticsTableTest, CellsSortByTheirNumbersThenTheirText) {
    struct Case {
        const char* first;
        const char* second;
        bool less;
    };
    for (const Case& c :
         {Case{"9", "10", true}, Case{"10", "9", false}, Case{"09", "9", false}, Case{"9", "09", false},
          Case{"3:4", "10:0", true}, Case{"3:4", "3:10", true}, Case{"", "0", true}, Case{"0", "", false},
          Case{"01 05 07", "01 05 10", true}, Case{"2024-06-01", "2024-10-01", true}, Case{"abc", "abd", true},
          Case{"a2", "a10", true}, Case{"x", "x", false}, Case{"12345678901234567890", "9", false}}) {
        // By value, 9 is before 10, while 09 and 9 are equal so neither is less. Ratios compare
        // part by part, so 3:4 < 3:10, and empty sorts before 0. In a2 < a10 the digits inside
        // text compare by value, and a 20-digit number still sorts after 9.
        EXPECT_EQ(CellLess(c.first, c.second), c.less) << c.first << " < " << c.second;
    }
    // Rows in a column's order, equal cells in the order the table had (a stable sort), and back.
    const std::vector<DrawRecord> drawings{Drawing("2008001", "01 02 03 04 05 06"),
                                           Drawing("2008002", "10 20 30 40 45 49"),
                                           Drawing("2008003", "02 03 04 05 06 07"),
                                           Drawing("2008004", "01 02 03 04 05 06")};
    auto table = BuildStatisticsTable(TableKind::Metrics, drawings, Game(49, 6), Plain);
    const auto labels = [&] {
        std::vector<std::string> texts;
        for (const auto& row : table.rows) texts.push_back(row[0].text);
        return texts;
    };
    // Column 3 is the sum: 194 for 10 20 30 40 45 49, then 27, then 21 twice. The two 21s keep
    // their table order.
    SortStatisticsRows(table, 3, true);  // the sum, most first: 194, 27, 21, 21
    EXPECT_EQ(labels(), (std::vector<std::string>{"2008002", "2008003", "2008001", "2008004"}));
    SortStatisticsRows(table, 3, false);
    EXPECT_EQ(labels(), (std::vector<std::string>{"2008001", "2008004", "2008003", "2008002"}));
    // Ascending by the label column restores the original order.
    SortStatisticsRows(table, 0, false);
    EXPECT_EQ(labels(), (std::vector<std::string>{"2008001", "2008002", "2008003", "2008004"}));
    SortStatisticsRows(table, 99, true);  // no such column: unchanged
    EXPECT_EQ(labels(), (std::vector<std::string>{"2008001", "2008002", "2008003", "2008004"}));
}

// Each test stores drawings through the AnalysisStore fixture and reads them back with
// RecentDrawings.
class RecentDrawingsTest : public AnalysisStore {};

TEST_F(RecentDrawingsTest, LimitThirtySixTakesTheLastDrawingsOldestFirst) {
    for (int label = 1; label <= 20; ++label) Store(std::to_string(2008000 + label), "01 02 03 04 05 06");
    auto few = RecentDrawings(*database_, game_.cpid, 36);
    ASSERT_TRUE(few.has_value());
    ASSERT_EQ(few->size(), 20u);
    EXPECT_EQ(few->front().lotissue, "2008001");
    EXPECT_EQ(few->back().lotissue, "2008020");

    for (int label = 21; label <= 500; ++label) Store(std::to_string(2008000 + label), "01 02 03 04 05 06");
    auto many = RecentDrawings(*database_, game_.cpid, 36);
    ASSERT_EQ(many->size(), 36u);
    // With 500 drawings stored and a limit of 36, the window is labels 465 to 500 (500 - 36 + 1 =
    // 465), oldest first.
    EXPECT_EQ(many->front().lotissue, "2008465");
    EXPECT_EQ(many->back().lotissue, "2008500");
    // A limit of 0 yields an empty list, not the whole history.
    EXPECT_TRUE(RecentDrawings(*database_, game_.cpid, 0)->empty());
}

TEST_F(RecentDrawingsTest, DrawingNumbersOfDifferentLengthFollowTheirValue) {
    for (int label = 1; label <= 20; ++label) Store(std::to_string(label), "01 02 03 04 05 06");
    auto last = RecentDrawings(*database_, game_.cpid, 15);
    ASSERT_EQ(last->size(), 15u);
    // Labels 1 to 20 follow their numeric value. The last 15 are 6 to 20; text order would have
    // put "9" last and left "20" out.
    EXPECT_EQ(last->front().lotissue, "6");
    EXPECT_EQ(last->back().lotissue, "20");
}

}  // namespace
}  // namespace tesseron
