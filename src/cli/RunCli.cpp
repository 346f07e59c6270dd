#include "cli/Commands.h"
#include "common/DescriptorOutput.h"
#include "common/ProgramLock.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

#ifndef TESSERON_VERSION
#define TESSERON_VERSION "unknown"
#endif

namespace tesseron::cli {

namespace {
constexpr const char* kProgramUsage = "tesseron-cli [--folder DIR]";

void PrintCommandLine(std::ostream& err, std::string_view name, std::string_view usage) {
    err << name;
    if (!usage.empty()) err << ' ' << usage;
    err << '\n';
}

// The commands that change the stores. The others only read them (or write files of their
// own) and stay allowed while the program runs.
constexpr std::array<std::string_view, 5> kStoreWritingCommands{"import", "add", "delete", "restore", "update"};

void PrintUsage(std::ostream& err) {
    err << "usage: " << kProgramUsage << " COMMAND [OPTIONS]\n"
        << "  --folder DIR   the program folder whose stores are used (default: the tool's folder,\n"
        << "                 or the user's data folder where the tool's folder holds no stores)\n"
        << "  --help, --version\n"
        << "commands:\n";
    for (const CommandEntry& entry : CommandTable()) {
        err << "  ";
        PrintCommandLine(err, entry.name, entry.usage);
    }
}

// A result that never reached standard output (a full disk, `> /dev/full`, a closed pipe) is
// a failure, whatever the command thought of its work.
int CheckOutput(std::ostream& out, std::ostream& err, int status) {
    out.flush();
    if (out) return status;
    err << "tesseron-cli: cannot write the result to standard output";
    if (const auto* descriptor = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
        descriptor != nullptr && descriptor->Failure() != 0) {
        err << ": " << descriptor->FailureText();
    }
    err << '\n';
    return kExitBadInput;
}
}  // namespace

int UsageError(CommandContext& context) {
    context.err << "usage: " << kProgramUsage << ' ';
    PrintCommandLine(context.err, context.commandName, context.commandUsage);
    return kExitBadInput;
}

int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder, std::ostream& out,
           std::ostream& err, const ScriptFetch& fetchScript, const PrintPdfWriter& printPdf) {
    return RunCli(arguments, defaultFolder, defaultFolder, out, err, fetchScript, printPdf);
}

int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& storeFolder,
           const std::filesystem::path& shippedFolder, std::ostream& out, std::ostream& err,
           const ScriptFetch& fetchScript, const PrintPdfWriter& printPdf) {
    std::vector<std::string> rest = arguments;
    // Asked for, the usage text is the answer: it goes to standard output with success.
    if (rest.size() == 1 && (rest.front() == "--help" || rest.front() == "-h")) {
        PrintUsage(out);
        return CheckOutput(out, err, kExitSuccess);
    }
    if (rest.size() == 1 && rest.front() == "--version") {
        out << "tesseron-cli " << TESSERON_VERSION << '\n';
        return CheckOutput(out, err, kExitSuccess);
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
        // The running program keeps its connections to the stores open: a restore under it
        // would leave it on the replaced file, and its writes would fail.
        if (std::ranges::find(kStoreWritingCommands, name) != kStoreWritingCommands.end() &&
            IsProgramLockHeld(folder)) {
            err << "tesseron-cli: the program is running with this folder (it holds "
                << ProgramLockPath(folder).string() << "); close it before \"" << name << "\" changes the drawings\n";
            return kExitBadInput;
        }
        CommandContext context{folder, shippedFolder, out, err, fetchScript, printPdf, entry.name, entry.usage};
        ArgumentList list(rest);
        return CheckOutput(out, err, entry.run(context, list));
    }
    err << "tesseron-cli: unknown command \"" << name << "\"\n";
    PrintUsage(err);
    return kExitBadInput;
}

}  // namespace tesseron::cli
