#include "cli/Commands.h"

#include <ostream>

namespace tesseron::cli {

namespace {
void PrintUsage(std::ostream& err) {
    err << "usage: tesseron-cli [--folder DIR] COMMAND [OPTIONS]\n"
        << "  --folder DIR   the program folder whose stores are used (default: the tool's folder)\n"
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
    std::vector<std::string> rest = arguments;
    std::filesystem::path folder = defaultFolder;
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
    const std::string name = rest.front();
    rest.erase(rest.begin());
    for (const CommandEntry& entry : CommandTable()) {
        if (name != entry.name) continue;
        CommandContext context{folder, defaultFolder, out, err, fetchScript};
        ArgumentList list(rest);
        return entry.run(context, list);
    }
    err << "tesseron-cli: unknown command \"" << name << "\"\n";
    PrintUsage(err);
    return kExitBadInput;
}

}  // namespace tesseron::cli
