#pragma once
// The texts of the language table the reports of this area are built from: the core asks for
// a message key and gets its text in the current language.

#include <functional>
#include <string>
#include <string_view>

namespace tesseron {

using MessageLookup = std::function<std::string(std::string_view key)>;

}  // namespace tesseron
