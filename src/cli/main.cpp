#include "app/core/ProgramPlace.h"
#include "cli/Commands.h"

#ifdef TESSERON_CLI_CAN_DOWNLOAD
#include "cli/QtScriptFetch.h"
#endif

#ifdef TESSERON_CLI_CAN_PRINT
#include "print/paint/PrintPainting.h"
#endif

#include "common/DescriptorOutput.h"

#include <unistd.h>
#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) executable = std::filesystem::absolute(argv[0]);
#ifdef TESSERON_CLI_CAN_DOWNLOAD
    const tesseron::ScriptFetch fetch = tesseron::cli::QtScriptFetch();
#else
    const tesseron::ScriptFetch fetch;
#endif
#ifdef TESSERON_CLI_CAN_PRINT
    const tesseron::PrintPdfWriter printPdf = tesseron::HeadlessPrintPdfWriter();
#else
    const tesseron::PrintPdfWriter printPdf;
#endif
    auto place = tesseron::FindProgramPlace(executable.parent_path(), tesseron::CurrentPlaceEnvironment());
    if (!place) {
        std::cerr << "tesseron-cli: " << place.error() << '\n';
        return tesseron::cli::kExitBadInput;
    }
    // Standard output through a buffer that keeps the reason of a failed write, so that a
    // full disk or /dev/full is told as such.
    tesseron::DescriptorOutput outputBuffer(STDOUT_FILENO);
    std::ostream out(&outputBuffer);
    // A message on standard error comes after the results printed before it.
    std::cerr.tie(&out);
    const int status =
        tesseron::cli::RunCli(arguments, place->storeFolder, place->shippedFolder, out, std::cerr, fetch, printPdf);
    std::cerr.tie(nullptr);  // `out` ends here; standard error lives on until the process ends
    return status;
}
