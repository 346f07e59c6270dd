#include "cli/Commands.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#ifndef TESSERON_VERSION
#define TESSERON_VERSION "unknown"
#endif

namespace tesseron::cli {

namespace {
void PrintUsage(std::ostream& err) {
    err << "usage: tesseron-cli [--folder DIR] COMMAND [OPTIONS]\n"
        << "  --folder DIR   the program folder whose stores are used (default: the tool's folder)\n"
        << "  --help, --version\n"
        << "commands:\n";
    for (const CommandEntry& entry : CommandTable()) {
        err << "  " << entry.name;
        if (entry.usage[0] != '\0') err << ' ' << entry.usage;
        err << '\n';
    }
}
}  // namespace

int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder,
           std::ostream& out, std::ostream& err, const ScriptFetch& fetchScript) {
    return RunCli(arguments, defaultFolder, defaultFolder, out, err, fetchScript);
}

int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& storeFolder,
           const std::filesystem::path& shippedFolder, std::ostream& out, std::ostream& err,
           const ScriptFetch& fetchScript) {
    std::vector<std::string> rest = arguments;
    // Asked for, the usage text is the answer: it goes to standard output with success.
    if (rest.size() == 1 && (rest.front() == "--help" || rest.front() == "-h")) {
        PrintUsage(out);
        return kExitSuccess;
    }
    if (rest.size() == 1 && rest.front() == "--version") {
        out << "tesseron-cli " << TESSERON_VERSION << '\n';
        return kExitSuccess;
    }
    std::filesystem::path folder = storeFolder;
    if (!rest.empty() && rest.front() == "--folder") {
        if (rest.size() < 2) {
            PrintUsage(err);
            return kExitBadInput;
        }
        folder = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
    }
    if (rest.empty()) {
        PrintUsage(err);
        return kExitBadInput;
    }
    if (folder == storeFolder && storeFolder != shippedFolder) {
        // The user's own data folder of an installed copy: made on first use.
        std::error_code error;
        std::filesystem::create_directories(folder / "inc", error);
        if (error) {
            err << "tesseron-cli: cannot create the data folder " << folder.string() << ": " << error.message() << '\n';
            return kExitBadInput;
        }
    }
    const std::string name = rest.front();
    rest.erase(rest.begin());
    for (const CommandEntry& entry : CommandTable()) {
        if (name != entry.name) continue;
        CommandContext context{folder, shippedFolder, out, err, fetchScript};
        ArgumentList list(rest);
        return entry.run(context, list);
    }
    err << "tesseron-cli: unknown command \"" << name << "\"\n";
    PrintUsage(err);
    return kExitBadInput;
}

}  // namespace tesseron::cli
