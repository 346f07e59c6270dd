#pragma once
// The help manual of the current language, a local HTML page beside the program.

#include <string_view>

namespace tesseron {

// "Chinese" -> "help_cn.html", "Portugal" -> "help_pu.html", anything else -> "help_en.html".
std::string_view HelpFileName(std::string_view language);

}  // namespace tesseron
