#include "app/core/ProgramPlace.h"
#include "cli/Commands.h"

#ifdef TESSERON_CLI_CAN_DOWNLOAD
#include "cli/QtScriptFetch.h"
#endif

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
    auto place = tesseron::FindProgramPlace(executable.parent_path(), tesseron::CurrentPlaceEnvironment());
    if (!place) {
        std::cerr << "tesseron-cli: " << place.error() << '\n';
        return tesseron::cli::kExitBadInput;
    }
    return tesseron::cli::RunCli(arguments, place->storeFolder, place->shippedFolder, std::cout, std::cerr, fetch);
}
