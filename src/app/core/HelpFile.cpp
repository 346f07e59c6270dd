/*
 * Maps the language name to its help page; only two exact names differ from the English page.
 */
#include "app/core/HelpFile.h"

namespace tesseron {

std::string_view HelpFileName(std::string_view language) {
    if (language == "Chinese") return "help_cn.html";
    if (language == "Portugal") return "help_pu.html";
    return "help_en.html";
}

}  // namespace tesseron
