/*
 * Prints one of the statistics tables of a game's newest drawings as tab-separated text. The
 * kind's name picks a TableKind, and RecentDrawings gives the window. BuildStatisticsTable then
 * makes the cells, writing drawing labels as year-month-day dates. The headings, in English, are
 * printed both above and below the rows. Each of the three kinds can be named two ways.
 */
#include "analysis/core/RecentDrawings.h"
#include "analysis/core/StatisticsTable.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/NumberArguments.h"
#include "data/core/DrawLabel.h"

#include <cstdio>
#include <map>
#include <ostream>

namespace tesseron::cli {

namespace {

// The English headings of the language table: the tool runs without one.
const std::map<std::string, std::string>& EnglishHeadings() {
    // Keyed by the language table's keys. A heading marked isKey is looked up here with at, so a
    // key missing from this map throws std::out_of_range.
    static const std::map<std::string, std::string> headings{
        {"mestable1", "Drawing"},      {"mestable2", "Numbers"},    {"mestable3", "Bonus"},
        {"mestable4", "Sum"},          {"mestable5", "Odd:Even"},   {"mestable6", "Mod 3=0"},
        {"mestable7", "Mod 3=1"},      {"mestable8", "Mod 3=2"},    {"mestable9", "Mod 5=0"},
        {"mestable10", "Consecutive"}, {"mestable11", "AC Value"},  {"mestable12", "Repeats"},
        {"mestable13", "Primes"},      {"mestable14", "Smallest"},  {"mestable15", "Largest"},
        {"mestable16", "Small:Big"},   {"mestable17", "Rows 1-8"},  {"mestable18", "Columns 1-8"},
        {"mestable19", "Span"},        {"mestable20", "Drawn No."},
    };
    return headings;
}

// Passed in as the label formatter. A label that LabelDate reads as a date becomes YYYY-MM-DD,
// zero-padded; any other label is returned as it is.
std::string IsoLabel(std::string_view label) {
    const auto date = LabelDate(label);
    if (!date) return std::string(label);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
    return text;
}

// Tabs go between headings only, never before the first. Headings that are not keys are printed as
// the table gives them.
void PrintHeadings(std::ostream& out, const StatisticsTable& table) {
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        const TableHeading& heading = table.columns[column].heading;
        if (column > 0) out << '\t';
        out << (heading.isKey ? EnglishHeadings().at(heading.text) : heading.text);
    }
    out << '\n';
}

}  // namespace

int RunTableCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto kindText = arguments.TakeOption("--kind");
    const auto lastText = arguments.TakeOption("--last");
    if (!gameText || !kindText || !lastText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    // 0 is allowed here and stands for the default window size used below.
    const auto last = ParseNumberArgument(context, "--last", *lastText, 0, kLargestCount);
    if (!last) return kExitBadInput;
    // Each kind has two names that lead to the same TableKind. An unknown name gets the usage
    // line, not a message of its own.
    const std::map<std::string, TableKind> kinds{{"fenxi", TableKind::Metrics},
                                                 {"metrics", TableKind::Metrics},
                                                 {"fenxi2", TableKind::Spread},
                                                 {"spread", TableKind::Spread},
                                                 {"fenbu", TableKind::Distribution},
                                                 {"distribution", TableKind::Distribution}};
    const auto kind = kinds.find(*kindText);
    if (kind == kinds.end()) {
        return UsageError(context);
    }
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    const LotteryGame& lottery = opened->game;
    // The window's count: 0 means 30.
    auto drawings = RecentDrawings(opened->database, lottery.cpid, *last == 0 ? 30 : *last);
    // On a read failure nothing has been printed yet.
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    const CurrentGame current{lottery.cpid, lottery.cpname, lottery.from, lottery.match, lottery.powerball};
    // IsoLabel decides how each drawing's label is written in the table's cells.
    const StatisticsTable table = BuildStatisticsTable(kind->second, *drawings, current, IsoLabel);
    PrintHeadings(context.out, table);
    // Each row's cells are joined by tabs in column order, and rows follow the order
    // BuildStatisticsTable gives.
    for (const auto& row : table.rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) context.out << '\t';
            context.out << row[column].text;
        }
        context.out << '\n';
    }
    // The headings are printed again below the rows, so a long table shows them at both ends.
    PrintHeadings(context.out, table);
    return kExitSuccess;
}

}  // namespace tesseron::cli
