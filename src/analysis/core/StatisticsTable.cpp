/*
 * Builds the three statistics tables from drawings given oldest first, and reorders their rows by
 * one column. BuildStatisticsTable picks the column set for the kind, then parses each drawing's
 * result and fills one row from its first `match` numbers. A distribution row marks each drawn
 * number under its own column, shaded by zone. Metrics and spread rows hold the label, the
 * numbers, the bonus and metric texts, shaded from column 2; the previous drawing's parse carries
 * across the loop for the repeats column. CellLess gives the cell order that StatisticsRowOrder
 * and SortStatisticsRows apply.
 */
#include "analysis/core/StatisticsTable.h"

#include "common/NumberText.h"
#include "data/core/DrawingText.h"
#include "filter/core/CombinationMetrics.h"

#include <algorithm>
#include <numeric>

namespace tesseron {

namespace {

// Cell colours: label and number text, alternating column shades, the distribution table's outer
// and middle zones, and a drawn number.
constexpr Rgb kLabelText{64, 64, 64};
constexpr Rgb kNumbersText{0, 0, 255};
constexpr Rgb kOddColumn{242, 255, 242};
constexpr Rgb kEvenColumn{242, 232, 255};
constexpr Rgb kOuterZones{200, 250, 232};
constexpr Rgb kMiddleZone{255, 244, 211};
constexpr Rgb kDrawnText{255, 255, 255};
constexpr Rgb kDrawnBackground{0, 0, 200};

// Key makes a heading looked up in the language table; Fixed makes one shown as it stands.
TableHeading Key(const char* key) { return {true, key}; }
TableHeading Fixed(std::string text) { return {false, std::move(text)}; }

std::string Ratio(int first, int second) { return std::to_string(first) + ":" + std::to_string(second); }

template <typename Count>
std::string EightCounts(Count count) {
    std::string text;
    for (int index = 1; index <= 8; ++index) {
        if (index > 1) text += ':';
        text += std::to_string(count(index));
    }
    return text;
}

// The numbers per drawing, held to 0..kMaxParsedNumbers, since every row takes exactly that many
// from a parsed result; 0 leaves the table without rows.
int Match(const CurrentGame& game) { return std::clamp<int>(game.match, 0, kMaxParsedNumbers); }

// Thirteen columns: label, numbers, bonus, then ten metric columns that the metrics rows fill from
// row[3] to row[12].
std::vector<TableColumn> MetricsColumns() {
    std::vector<TableColumn> columns{{Key("mestable1"), 900, true},
                                     {Key("mestable2"), 1600, true},
                                     {Key("mestable3"), 800, true}};
    for (const char* key : {"mestable4", "mestable5", "mestable6", "mestable7", "mestable8", "mestable9", "mestable10",
                            "mestable11", "mestable12", "mestable13"}) {
        columns.push_back({Key(key), 1000, true});
    }
    return columns;
}

// Twelve columns, filled from row[3] to row[11]; here the first three are not centred.
std::vector<TableColumn> SpreadColumns(int from) {
    const auto zones = ZoneHeadings(from);
    return {{Key("mestable1"), 900, false},  {Key("mestable2"), 1600, false}, {Key("mestable3"), 800, false},
            {Key("mestable14"), 1000, true}, {Key("mestable15"), 1000, true}, {Key("mestable16"), 1000, true},
            {Fixed(zones[0]), 1000, true},   {Fixed(zones[1]), 1000, true},   {Fixed(zones[2]), 1000, true},
            {Key("mestable17"), 1600, true}, {Key("mestable18"), 1600, true}, {Key("mestable19"), 1000, true}};
}

// One label column, then one narrow column per pool number, so column n is number n.
std::vector<TableColumn> DistributionColumns(int from) {
    std::vector<TableColumn> columns{{Key("mestable20"), 900, true}};
    for (int number = 1; number <= from; ++number) columns.push_back({Fixed(TwoDigit(number)), 248, true});
    return columns;
}

std::string NumbersText(Numbers numbers) {
    std::string text;
    for (std::int16_t number : numbers) {
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

// Odd column indexes get one shade and even ones the other; callers pass 2, so the label and
// numbers columns keep no background.
void ShadeFrom(std::vector<TableCell>& row, std::size_t firstColumn) {
    for (std::size_t column = firstColumn; column < row.size(); ++column) {
        row[column].background = column % 2 == 1 ? kOddColumn : kEvenColumn;
    }
}

}  // namespace

bool CellLess(std::string_view first, std::string_view second) {
    std::size_t a = 0;
    std::size_t b = 0;
    const auto digit = [](char character) { return character >= '0' && character <= '9'; };
    while (a < first.size() && b < second.size()) {
        if (digit(first[a]) && digit(second[b])) {
            // A run of digits against a run of digits: by value, whatever the leading zeros.
            std::size_t endA = a;
            std::size_t endB = b;
            while (endA < first.size() && digit(first[endA])) ++endA;
            while (endB < second.size() && digit(second[endB])) ++endB;
            std::string_view runA = first.substr(a, endA - a);
            std::string_view runB = second.substr(b, endB - b);
            while (runA.size() > 1 && runA.front() == '0') runA.remove_prefix(1);
            while (runB.size() > 1 && runB.front() == '0') runB.remove_prefix(1);
            // With leading zeros dropped, the longer run is the larger value: "10" comes after "9"
            // by length alone.
            if (runA.size() != runB.size()) return runA.size() < runB.size();
            if (runA != runB) return runA < runB;
            // Equal values, such as "07" against "7", count as equal, and both texts go on after
            // their runs.
            a = endA;
            b = endB;
            continue;
        }
        if (first[a] != second[b]) {
            // Compared as unsigned, so bytes of multi-byte characters sort after every ASCII
            // character.
            return static_cast<unsigned char>(first[a]) < static_cast<unsigned char>(second[b]);
        }
        ++a;
        ++b;
    }
    // All compared parts equal: the text with fewer characters left comes first, and equal texts
    // give false, as a strict order needs.
    return first.size() - a < second.size() - b;
}

// Starts as 0..n-1, which an unknown column returns unchanged.
std::vector<std::size_t> StatisticsRowOrder(const StatisticsTable& table, std::size_t column, bool descending) {
    std::vector<std::size_t> order(table.rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (column >= table.columns.size()) return order;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t first, std::size_t second) {
        const std::string& a = table.rows[first][column].text;
        const std::string& b = table.rows[second][column].text;
        // Descending swaps the arguments instead of negating, so equal cells keep their order in
        // both directions.
        return descending ? CellLess(b, a) : CellLess(a, b);
    });
    return order;
}

void SortStatisticsRows(StatisticsTable& table, std::size_t column, bool descending) {
    std::vector<std::vector<TableCell>> sorted;
    sorted.reserve(table.rows.size());
    // Each row is moved out once, in the new order, and the rows are replaced whole.
    for (std::size_t row : StatisticsRowOrder(table, column, descending)) sorted.push_back(std::move(table.rows[row]));
    table.rows = std::move(sorted);
}

std::vector<std::string> ZoneHeadings(int from) {
    // For a pool of 49, a zone width of 16 gives "01-16", "17-32", "33-49".
    const int third = ZoneWidth(from);
    // The last zone ends at the pool size: a fixed 60 named numbers the game does not have.
    return {"01-" + std::to_string(third), std::to_string(third + 1) + "-" + std::to_string(2 * third),
            std::to_string(2 * third + 1) + "-" + std::to_string(from)};
}

StatisticsTable BuildStatisticsTable(TableKind kind, const std::vector<DrawRecord>& oldestFirst,
                                     const CurrentGame& game, const LabelFormatter& labelText) {
    StatisticsTable table;
    const int match = Match(game);
    // The pool size is held to 0..60, which bounds the number of distribution columns.
    const int from = std::clamp<int>(game.from, 0, 60);
    switch (kind) {
        case TableKind::Metrics: table.columns = MetricsColumns(); break;
        case TableKind::Spread: table.columns = SpreadColumns(from); break;
        case TableKind::Distribution: table.columns = DistributionColumns(from); break;
    }
    table.footerForeground = kLabelText;
    if (match == 0) return table;  // a game without numbers per drawing has nothing to measure

    ParsedResult previous;
    bool hasPrevious = false;
    for (const DrawRecord& drawing : oldestFirst) {
        const ParsedResult parsed = ParseResult(TrimBlanks(drawing.result));
        const Numbers numbers(parsed.numbers.data(), static_cast<std::size_t>(match));
        std::vector<TableCell> row(table.columns.size());
        // The label is trimmed of blanks and shown through the caller's formatter.
        row[0] = {labelText(TrimBlanks(drawing.lotissue)), kLabelText, std::nullopt};
        if (kind == TableKind::Distribution) {
            const int third = ZoneWidth(from);
            for (int column = 1; column <= from; ++column) {
                // For a pool of 49 with zone width 16, columns 17 to 32 get the middle shade and
                // the others the outer one.
                row[static_cast<std::size_t>(column)].background =
                    (column > third && column <= 2 * third) ? kMiddleZone : kOuterZones;
            }
            for (std::int16_t number : numbers) {
                if (number < 1 || number > from) continue;  // beyond the pool: not marked
                // Since column n is number n, a drawn number lands under its own heading.
                row[static_cast<std::size_t>(number)] = {TwoDigit(number), kDrawnText, kDrawnBackground};
            }
            table.rows.push_back(std::move(row));
            // Distribution rows get no column shading and never become the previous drawing.
            continue;
        }
        row[1] = {NumbersText(numbers), kNumbersText, std::nullopt};
        row[2].text = ShownBonus(drawing.result2);
        if (kind == TableKind::Metrics) {
            const int odd = OddCount(numbers);
            // The first drawing has no previous one, so its repeats are 0; later ones count the
            // overlap with the row just before.
            const int repeats =
                hasPrevious ? HistoryOverlap(numbers, Numbers(previous.numbers.data(), static_cast<std::size_t>(match)))
                            : 0;
            const int values[] = {Sum(numbers),           Mod3ZeroCount(numbers),
                                  Mod3OneCount(numbers),  Mod3TwoCount(numbers),
                                  Mod5ZeroCount(numbers), ConsecutiveCount(numbers),
                                  AcValue(numbers),       repeats,
                                  PrimeCount(numbers)};
            // The sum goes in column 3 and odd against the rest in column 4, so values[1] to
            // values[8] land in columns 5 to 12.
            row[3].text = std::to_string(values[0]);
            row[4].text = Ratio(odd, match - odd);
            for (std::size_t index = 1; index < std::size(values); ++index)
                row[index + 4].text = std::to_string(values[index]);
        } else {
            const int small = SmallCount(numbers, from);
            const int zone1 = ZoneCount(numbers, from, 1);
            const int zone3 = ZoneCount(numbers, from, 3);
            row[3].text = std::to_string(MinNumber(numbers));
            row[4].text = std::to_string(MaxNumber(numbers));
            row[5].text = Ratio(small, match - small);
            row[6].text = std::to_string(zone1);
            // The middle zone is what is left of match after the first and third zones.
            row[7].text = std::to_string(match - zone1 - zone3);
            row[8].text = std::to_string(zone3);
            row[9].text = EightCounts([&](int index) { return RowCount(numbers, index); });
            row[10].text = EightCounts([&](int index) { return ColumnCount(numbers, index); });
            row[11].text = std::to_string(Span(numbers));
        }
        // Shading starts at the bonus column, after the label and numbers columns.
        ShadeFrom(row, 2);
        previous = parsed;
        hasPrevious = true;
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace tesseron
