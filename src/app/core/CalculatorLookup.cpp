/*
 * Finds the calculator to launch. An executable called calc or calc.exe in the program folder
 * wins. Otherwise the first name from a fixed list of desktop calculators that is found on the
 * search path is used, and each name is tried in every folder before the next name is tried.
 */
#include "app/core/CalculatorLookup.h"

#include <unistd.h>
#include <array>
#include <string>
#include <system_error>

namespace tesseron {

namespace {
// The error_code overload keeps is_regular_file from throwing; access with X_OK then asks whether
// the running user may execute the file.
bool IsExecutableFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}
}  // namespace

std::optional<std::filesystem::path> FindCalculator(const std::filesystem::path& programFolder,
                                                    std::string_view searchPath) {
    for (const char* name : {"calc", "calc.exe"}) {
        if (IsExecutableFile(programFolder / name)) return programFolder / name;
    }
    static constexpr std::array desktopCalculators{
        "gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-qt", "qalculate-gtk", "speedcrunch", "xcalc",
    };
    // Name order outranks folder order: gnome-calculator in the last folder beats kcalc in the
    // first.
    for (const char* name : desktopCalculators) {
        std::size_t start = 0;
        // The "<=" lets the part after the last ':' be read; that part's end is the size, so start
        // then passes the size and stops the loop. "/a::/b" yields "/a", "", "/b".
        while (start <= searchPath.size()) {
            const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
            const std::string_view folder = searchPath.substr(start, end - start);
            // Empty parts, from "::" or a leading or trailing ':', are skipped rather than read as
            // the current folder.
            if (!folder.empty() && IsExecutableFile(std::filesystem::path(folder) / name)) {
                return std::filesystem::path(folder) / name;
            }
            start = end + 1;
        }
    }
    // Reached when neither the program folder nor any path folder holds a listed calculator.
    return std::nullopt;
}

}  // namespace tesseron
