#pragma once
// The table of catalogue items as the generator stands: advertised and kept ticket counts,
// the gap between them, the seconds spent and the method of the kept design. The kept count
// comes from the verified design itself, not from the results table, so that the report
// cannot claim a design the store would refuse.

#include "DesignStore.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tesseron::matrixgen {

struct ReportLine {
    std::string list;
    int n = 0;
    std::string file;
    int advertised = 0;
    std::optional<int> ours;  // nullopt: no verified design kept
    double seconds = 0;
    std::string method;

    bool AtOrBelow() const { return ours && *ours <= advertised; }
};

std::vector<ReportLine> BuildReport(DesignStore& store, const ResultsTable& results);

// A Markdown table, one line per item (only those above their count with `aboveOnly`),
// then the count of items at or below and strictly below the advertised count.
void PrintReport(const std::vector<ReportLine>& lines, bool aboveOnly, std::ostream& out);

}  // namespace tesseron::matrixgen
