// Ticket files: the lines the wheel hands to the combination list, and whole files as the
// verify command reads them.

#include "FuzzTarget.h"
#include "cli/Commands.h"
#include "combos/core/WheelHandOver.h"

#include <sstream>

namespace tesseron::fuzz {

namespace {
// Splits on '\n' and drops one trailing '\r' from each line. `start <= size` keeps the piece after
// the last newline. Example: "a\r\nb\n" gives "a", "b" and "", and empty text gives one empty
// line.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

// Checks the same bytes twice: as lines handed to the combination list, and as a ticket file run
// through the verify command.
void FuzzOneInput(std::span<const std::uint8_t> input) {
    const std::string_view text = AsText(input);
    const std::vector<std::string> lines = Lines(text);
    for (const auto& row : HandOverRows(lines)) {
        if (row.size() > kHandOverRowWidth) FuzzFailure("a row wider than RawList");
    }

    const std::filesystem::path file = InputAsFile(text);
    std::ostringstream out, err;
    // Fixed numbers and options, so only the file varies. kExitSuccess and kExitNegative both mean
    // the file was read; any other status fails and reports verify's error output.
    const int status =
        cli::RunCli({"verify", "--numbers", "1 2 3 4 5 6 7 8 9 10 11 12", "--a", "3", "--b", "2", file.string()},
                    std::filesystem::temp_directory_path(), out, err);
    if (status != cli::kExitSuccess && status != cli::kExitNegative)
        FuzzFailure("verify refused a ticket file: " + err.str());
}

}  // namespace tesseron::fuzz
