#pragma once
// Where a printed table goes on paper: a heading (the table's title and the date), the column
// headings repeated at the top of every page, as many rows a page as fit, and the page number
// at the foot. Column widths follow the longest text of each column; a table wider than the
// paper is scaled down as a whole (narrower columns and smaller letters) instead of being cut.
// Lengths are millimetres on the printable area, as in PrintLayout.h.

#include "print/core/PrintLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesseron {

struct PrintTable {
    std::string title;                         // heading of every page
    std::string date;                          // "2026-12-13"
    std::string pageFormat = "page %1 of %2";  // the page number at the foot
    std::vector<std::string> headings;         // one a column
    std::vector<std::vector<std::string>> rows;
};

struct TableLayout {
    std::int64_t rows = 0;
    double headingHeight = 14.0;  // the title and the date, and a gap under them
    double footHeight = 8.0;
    double rowHeight = 5.0;  // scaled with the table
    double textHeight = 3.0;
    int rowsPerPage = 1;
    std::int64_t pages = 1;  // an empty table still prints one page with its headings
    std::vector<double> columnLeft;
    std::vector<double> columnWidth;

    std::int64_t FirstRow(std::int64_t page) const { return page * rowsPerPage; }
    int RowsOn(std::int64_t page) const;
    // The top of the column headings, the same on every page.
    double HeaderTop() const { return headingHeight; }
    // The top of row `line` (0-based on its page), under the column headings.
    double RowTop(int line) const { return headingHeight + (line + 1) * rowHeight; }
};

// Characters a text shows (UTF-8 code points).
std::size_t ShownLength(const std::string& text);

// The layout of `table` on `paper`: a column is as wide as its longest heading or cell at
// `charWidth` millimetres a character plus a margin; when the columns together are wider than
// the paper, every length across and the row height shrink by the same factor.
TableLayout ComputeTableLayout(const PrintTable& table, PaperArea paper, double rowHeight = 5.0,
                               double charWidth = 2.0);

}  // namespace tesseron
