#pragma once
// The three statistics tables of the analysis window as data: headings, cell texts, colours,
// column widths and alignment, one row per drawing (oldest first) and a footer row that
// repeats the headings. The per-drawing values come from the combination metrics.

#include "analysis/core/AnalysisColour.h"
#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

// The three tables, known outside the code by their toolbar keys fenxi, fenxi2 and fenbu:
// the metrics of each drawing, the spread of its numbers, and the distribution of the numbers.
enum class TableKind { Metrics, Spread, Distribution };

// A heading is either a key of the language table or a fixed text.
struct TableHeading {
    bool isKey;
    std::string text;  // the key when isKey
};

struct TableColumn {
    TableHeading heading;
    int widthTwips;
    bool centred;
};

struct TableCell {
    std::string text;
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;
};

struct StatisticsTable {
    std::vector<TableColumn> columns;
    std::vector<std::vector<TableCell>> rows;  // drawings, oldest first
    std::optional<Rgb> footerForeground;       // the footer row repeats the headings
};

// How a stored label is shown (a date in the label range in some date format).
using LabelFormatter = std::function<std::string(std::string_view storedLabel)>;

StatisticsTable BuildStatisticsTable(TableKind kind, const std::vector<DrawRecord>& oldestFirst,
                                     const CurrentGame& game, const LabelFormatter& labelText);

// Cells in the order a reader expects: runs of digits by their value ("9" before "10", "3:4"
// before "10:0", "2024-06-01" by date), everything else by its characters; a shorter cell that
// the other begins with comes first, so an empty cell comes before any other.
bool CellLess(std::string_view first, std::string_view second);

// The drawing rows in the order of one column, ascending or descending; rows with equal cells
// keep their order (the drawings' order when the table was built). The order lists the rows'
// present places; an unknown column leaves them as they are.
std::vector<std::size_t> StatisticsRowOrder(const StatisticsTable& table, std::size_t column, bool descending);
void SortStatisticsRows(StatisticsTable& table, std::size_t column, bool descending);

// "01-16", "17-32", "33-49" for a 6-of-49 game: the zone headings of the second table.
std::vector<std::string> ZoneHeadings(int from);

}  // namespace tesseron
