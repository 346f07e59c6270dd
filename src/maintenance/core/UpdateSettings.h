#pragma once
// The update server, a setting of the program folder kept beside language.ini:
//   update.ini
//   [update]
//   server=https://updates.example.org
// so that a user or a club can point the program at their own server.

#include <filesystem>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr std::string_view kUpdateSettingsName = "update.ini";
inline constexpr std::string_view kDefaultUpdateServer = "https://updates.tesseron-lottery.example.org";

// The server= value of [update] (section and key in any letter case), blanks and trailing
// "/" removed; the default when the file, the section or the value is missing or empty.
std::string LoadUpdateServer(const std::filesystem::path& programFolder);

// The same from the file's text (tests).
std::string UpdateServerFromText(std::string_view iniText);

}  // namespace tesseron
