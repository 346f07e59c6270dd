/*
 * BuildReport makes one line per catalogue item. The advertised count comes from the item's list,
 * the kept count from the size of the design the store loads, and the seconds and method from the
 * results-table row with the item's file name. PrintReport turns these lines into a Markdown table
 * with the signed gap and then totals the lines at or below the advertised count.
 */
#include "Report.h"

#include "Pipeline.h"

#include <cstdio>
#include <ostream>

namespace tesseron::matrixgen {

std::vector<ReportLine> BuildReport(DesignStore& store, const ResultsTable& results) {
    std::vector<ReportLine> lines;
    for (const WheelItem& item : AllWheelItems()) {
        ReportLine line;
        line.list = std::string(item.list.controlName);
        line.n = item.wheelSize;
        line.file = item.FileName();
        line.advertised = item.list.AdvertisedCount(item.wheelSize);
        // When the store loads nothing, `ours` stays nullopt, so AtOrBelow() is false and the item
        // prints as "-" and counts as above its count.
        if (const auto design = store.Load(ParametersOf(item))) line.ours = static_cast<int>(design->size());
        if (const ResultRow* row = results.Find(line.file)) {
            line.seconds = row->seconds;
            line.method = row->method;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void PrintReport(const std::vector<ReportLine>& lines, bool aboveOnly, std::ostream& out) {
    out << "| list | n | file | advertised | ours | gap | seconds | method |\n";
    out << "|---|---:|---|---:|---:|---:|---:|---|\n";
    int atOrBelow = 0, below = 0;
    for (const ReportLine& line : lines) {
        // Both tallies are taken before the `aboveOnly` skip, so the closing totals cover every
        // line, not just the printed ones.
        if (line.AtOrBelow()) ++atOrBelow;
        if (line.ours && *line.ours < line.advertised) ++below;
        if (aboveOnly && line.AtOrBelow()) continue;
        // The "-" stays when no design is kept.
        char gap[48] = "-";
        if (line.ours) {
            const int difference = *line.ours - line.advertised;
            // Example: ours 105, advertised 100 gives a difference of +5, printed as "+5 (+5.0
            // %)".
            std::snprintf(gap, sizeof gap, "%+d (%+.1f %%)", difference, 100.0 * difference / line.advertised);
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", line.seconds);
        out << "| " << line.list << " | " << line.n << " | " << line.file << " | " << line.advertised << " | "
            << (line.ours ? std::to_string(*line.ours) : std::string("-")) << " | " << gap << " | " << seconds << " | "
            << (line.method.empty() ? std::string("-") : line.method) << " |\n";
    }
    out << '\n'
        << atOrBelow << " of " << lines.size() << " items at or below the advertised count, " << below
        << " strictly below\n";
}

}  // namespace tesseron::matrixgen
