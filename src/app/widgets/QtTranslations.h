#pragma once
// Qt's own texts (the Yes and No of a question, the file dialogs) in the program's language.

#include <string>

namespace tesseron {

void InstallQtTranslations(const std::string& language);

}  // namespace tesseron
