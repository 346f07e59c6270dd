/*
 * Measures each column by its longest text, scales the whole table down when it is wider than the
 * paper, and splits the rows into pages under a repeated heading. ComputeTableLayout fills the
 * layout once. FirstRow, RowsOn and RowTop then tell the painting which rows a page holds and
 * where they go.
 */
#include "print/core/TableLayout.h"

#include <algorithm>
#include <cmath>

namespace tesseron {

namespace {

constexpr double kCellMargin = 2.0;  // millimetres, shared by both sides of a cell

}  // namespace

std::size_t ShownLength(const std::string& text) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        // In UTF-8, "Zürich" is 7 bytes but 6 characters, because the ü takes a lead byte and one
        // continuation byte.
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

int TableLayout::RowsOn(std::int64_t page) const {
    // The last page holds the remainder, and a page past the end holds zero.
    const std::int64_t left = rows - FirstRow(page);
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, rowsPerPage));
}

TableLayout ComputeTableLayout(const PrintTable& table, PaperArea paper, double rowHeight, double charWidth) {
    TableLayout layout;
    layout.rows = static_cast<std::int64_t>(table.rows.size());
    std::size_t columns = table.headings.size();
    // The column count is the widest of the headings and of every row, so a ragged row still has
    // room. Each column starts at one character, so an empty column keeps some width.
    for (const auto& row : table.rows) columns = std::max(columns, row.size());
    std::vector<std::size_t> longest(columns, 1);
    for (std::size_t column = 0; column < table.headings.size(); ++column) {
        longest[column] = std::max(longest[column], ShownLength(table.headings[column]));
    }
    for (const auto& row : table.rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            longest[column] = std::max(longest[column], ShownLength(row[column]));
        }
    }
    double natural = 0.0;
    layout.columnWidth.resize(columns);
    for (std::size_t column = 0; column < columns; ++column) {
        // Two millimetres a character plus the margin: a column whose longest text is 10
        // characters is 22 mm wide.
        layout.columnWidth[column] = static_cast<double>(longest[column]) * charWidth + kCellMargin;
        natural += layout.columnWidth[column];
    }
    // The table is only ever shrunk, never enlarged. For example, 380 mm of columns on 190 mm
    // paper give a scale of 0.5, and rows become 2.5 mm.
    const double scale = natural > paper.width ? paper.width / natural : 1.0;
    layout.columnLeft.resize(columns);
    double left = 0.0;
    for (std::size_t column = 0; column < columns; ++column) {
        layout.columnWidth[column] *= scale;
        layout.columnLeft[column] = left;
        left += layout.columnWidth[column];
    }
    layout.rowHeight = rowHeight * scale;
    layout.textHeight = layout.rowHeight * 0.6;
    // The room under the heading and the column headings, above the foot.
    const double room = paper.height - layout.headingHeight - layout.rowHeight - layout.footHeight;
    layout.rowsPerPage = std::max(1, static_cast<int>(std::floor(room / layout.rowHeight + 1e-9)));
    // An empty table still gives one page.
    layout.pages = layout.rows <= 0 ? 1 : (layout.rows + layout.rowsPerPage - 1) / layout.rowsPerPage;
    return layout;
}

}  // namespace tesseron
