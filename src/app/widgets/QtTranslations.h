#pragma once
// Qt's own texts (the Yes and No of a question, the file dialogs) in the program's language.

#include <string>

namespace tesseron {

void InstallQtTranslations(const std::string& language);

// Dates and numbers shown in the interface language's forms: the system's locale where it
// speaks that language (a Portuguese user in Portugal keeps Portugal's forms), otherwise the
// language's usual country. Every QLocale() made afterwards follows.
void UseInterfaceLocale(const std::string& language);

}  // namespace tesseron
