/*
 * Finds the update server address in INI text with the inih parser and falls back to the built-in
 * default when none is usable. Only the first server key met in an update section counts, with
 * section and key matched in any letter case. Surrounding blanks and trailing slashes are then
 * trimmed. LoadUpdateServer reads the whole file from the program folder in binary and hands its
 * text on. A file that cannot be opened yields the default at once.
 */
#include "maintenance/core/UpdateSettings.h"

#include <ini.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace tesseron {

namespace {

// Compares byte by byte, ignoring case. Bytes go through unsigned char so tolower always gets a
// valid argument.
bool SameWord(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(left[i])) != std::tolower(static_cast<unsigned char>(right[i]))) {
            return false;
        }
    }
    return true;
}

// Always returns 1, which tells inih to keep parsing after every pair.
int TakeServer(void* user, const char* section, const char* name, const char* value) {
    auto& server = *static_cast<std::string*>(user);
    // The first definition wins, as in the language table.
    if (server.empty() && SameWord(section, "update") && SameWord(name, "server")) server = value;
    return 1;
}

std::string Cleaned(std::string server) {
    while (!server.empty() && (std::isspace(static_cast<unsigned char>(server.back())) || server.back() == '/')) {
        server.pop_back();
    }
    std::size_t start = 0;
    while (start < server.size() && std::isspace(static_cast<unsigned char>(server[start]))) ++start;
    return server.substr(start);
}

}  // namespace

std::string UpdateServerFromText(std::string_view iniText) {
    // Addresses may hold ';' (a query) and be long.
    ini_allow_inline_comments = false;
    ini_allow_multiline = false;
    ini_use_stack = false;
    // With the stack buffer off and reallocation on, a line buffer may grow up to ini_max_line (64
    // KiB here).
    ini_allow_realloc = true;
    ini_max_line = 64 * 1024;
    std::string server;
    // The parse result is ignored: a value found before a malformed line is still kept, and
    // nothing found means the default below.
    ini_parse_string(std::string(iniText).c_str(), TakeServer, &server);
    server = Cleaned(std::move(server));
    return server.empty() ? std::string(kDefaultUpdateServer) : server;
}

std::string LoadUpdateServer(const std::filesystem::path& programFolder) {
    std::ifstream file(programFolder / std::string(kUpdateSettingsName), std::ios::binary);
    if (!file) return std::string(kDefaultUpdateServer);
    std::ostringstream content;
    content << file.rdbuf();
    return UpdateServerFromText(content.str());
}

}  // namespace tesseron
