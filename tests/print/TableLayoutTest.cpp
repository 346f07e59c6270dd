// The page layout of a printed statistics table, reached without a printer: every row on
// exactly one page under the repeated column headings, columns sized by their texts, and a
// table wider than the paper scaled down whole rather than cut.

#include "print/core/TableLayout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace tesseron {
namespace {

PrintTable TableOf(std::size_t rows, std::vector<std::string> headings, const std::string& cell = "12") {
    PrintTable table;
    table.headings = std::move(headings);
    table.rows.assign(rows, std::vector<std::string>(table.headings.size(), cell));
    return table;
}

TEST(TableLayoutTest, everyRowLandsOnExactlyOnePageInsideThePaper) {
    const PaperArea a4;
    for (const std::size_t rows :
         {std::size_t{0}, std::size_t{1}, std::size_t{49}, std::size_t{50}, std::size_t{51}, std::size_t{2000}}) {
        SCOPED_TRACE(rows);
        const TableLayout layout = ComputeTableLayout(TableOf(rows, {"Issue", "Sum", "Odd"}), a4);
        EXPECT_EQ(layout.rows, static_cast<std::int64_t>(rows));
        EXPECT_EQ(layout.pages,
                  rows == 0 ? 1 : (static_cast<std::int64_t>(rows) + layout.rowsPerPage - 1) / layout.rowsPerPage);
        std::int64_t seen = 0;
        for (std::int64_t page = 0; page < layout.pages; ++page) {
            EXPECT_EQ(layout.FirstRow(page), seen);
            seen += layout.RowsOn(page);
            // The last row of a full page ends above the foot; the headings sit above row 0.
            EXPECT_LE(layout.RowTop(layout.rowsPerPage - 1) + layout.rowHeight, a4.height - layout.footHeight + 1e-9);
            EXPECT_LT(layout.HeaderTop(), layout.RowTop(0));
        }
        EXPECT_EQ(seen, static_cast<std::int64_t>(rows));
        EXPECT_EQ(layout.RowsOn(layout.pages), 0);
    }
}

TEST(TableLayoutTest, rowsPerPageFollowsThePaperHeight) {
    // 277 mm less 14 heading, 5 column headings and 8 foot: 250 mm, 50 rows of 5 mm.
    EXPECT_EQ(ComputeTableLayout(TableOf(10, {"A"}), PaperArea{}).rowsPerPage, 50);
    EXPECT_EQ(ComputeTableLayout(TableOf(10, {"A"}), PaperArea{190.0, 100.0}).rowsPerPage, 14);
    // Paper too small for even one row still prints one a page.
    EXPECT_EQ(ComputeTableLayout(TableOf(3, {"A"}), PaperArea{190.0, 10.0}).rowsPerPage, 1);
    EXPECT_EQ(ComputeTableLayout(TableOf(3, {"A"}), PaperArea{190.0, 10.0}).pages, 3);
}

TEST(TableLayoutTest, columnsFollowTheirLongestTextAndSitSideBySide) {
    PrintTable table = TableOf(3, {"No", "Numbers drawn", "Sum"});
    table.rows[1][2] = "123456789";    // longer than its heading
    table.rows[2].push_back("extra");  // a row longer than the headings widens the table
    const TableLayout layout = ComputeTableLayout(table, PaperArea{}, 5.0, 2.0);
    ASSERT_EQ(layout.columnWidth.size(), 4u);
    EXPECT_DOUBLE_EQ(layout.columnWidth[0], 2 * 2.0 + 2.0);
    EXPECT_DOUBLE_EQ(layout.columnWidth[1], 13 * 2.0 + 2.0);
    EXPECT_DOUBLE_EQ(layout.columnWidth[2], 9 * 2.0 + 2.0);
    EXPECT_DOUBLE_EQ(layout.columnWidth[3], 5 * 2.0 + 2.0);
    for (std::size_t column = 1; column < 4; ++column) {
        EXPECT_DOUBLE_EQ(layout.columnLeft[column], layout.columnLeft[column - 1] + layout.columnWidth[column - 1]);
    }
    EXPECT_DOUBLE_EQ(layout.rowHeight, 5.0);
}

TEST(TableLayoutTest, tableWiderThanThePaperShrinksWholeToItsWidth) {
    // 80 columns of two digits (a distribution over a pool of 80): 480 mm at full size.
    std::vector<std::string> headings;
    for (int number = 1; number <= 80; ++number) headings.push_back(std::to_string(number));
    const PaperArea a4;
    const TableLayout layout = ComputeTableLayout(TableOf(300, headings), a4, 5.0, 2.0);
    const double total = std::accumulate(layout.columnWidth.begin(), layout.columnWidth.end(), 0.0);
    EXPECT_NEAR(total, a4.width, 1e-9);
    const double scale = a4.width / 480.0;
    EXPECT_NEAR(layout.rowHeight, 5.0 * scale, 1e-9);
    EXPECT_NEAR(layout.textHeight, 3.0 * scale, 1e-9);
    // Smaller rows: more of them a page.
    EXPECT_GT(layout.rowsPerPage, 50);
}

TEST(TableLayoutTest, widthCountsCharactersNotBytes) {
    EXPECT_EQ(ShownLength("Sum"), 3u);
    EXPECT_EQ(ShownLength("\xE5\x92\x8C\xE5\x80\xBC"), 2u);  // two Chinese characters, six bytes
    EXPECT_EQ(ShownLength("Distribui\xC3\xA7\xC3\xA3o"), 12u);
    EXPECT_EQ(ShownLength(""), 0u);
}

}  // namespace
}  // namespace tesseron
