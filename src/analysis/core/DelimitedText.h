#pragma once
// Table cells as text other programs read: tab-separated lines for the clipboard (what a
// spreadsheet takes on paste) and comma-separated lines for a file.

#include <string>
#include <vector>

namespace tesseron {

// The cells joined by tabs, with a "\n" at the end. A tab or line break inside a cell would
// split it on paste and becomes a blank.
std::string TabSeparatedLine(const std::vector<std::string>& cells);

// The cells joined by commas, with "\r\n" at the end. A cell holding a comma, a double quote
// or a line break is enclosed in double quotes, with its quotes doubled.
std::string CommaSeparatedLine(const std::vector<std::string>& cells);

}  // namespace tesseron
