/*
 * Makes Qt's own texts and the default locale follow the program's language. Each call replaces
 * what an earlier call set, so a language change can simply call both again.
 */
#include "app/widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tesseron {

void InstallQtTranslations(const std::string& language) {
    // Holds the one translator installed here, so the next call removes and frees it before
    // another is loaded.
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // Only these two languages get a catalogue; any other leaves Qt's English texts.
    const char* catalogue = language == "Chinese" ? "qtbase_zh_TW" : language == "Portugal" ? "qtbase_pt_BR" : nullptr;
    if (catalogue == nullptr) return;
    auto* translator = new QTranslator;
    // Without Qt's catalogues installed the dialogs simply keep their English buttons.
    if (translator->load(QString::fromLatin1(catalogue), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

void UseInterfaceLocale(const std::string& language) {
    const QLocale system = QLocale::system();
    QLocale wanted = system;
    if (language == "Chinese") {
        if (system.language() != QLocale::Chinese) wanted = QLocale(QLocale::Chinese, QLocale::Taiwan);
    } else if (language == "Portugal") {
        if (system.language() != QLocale::Portuguese) wanted = QLocale(QLocale::Portuguese, QLocale::Brazil);
    } else if (system.language() != QLocale::English && system.language() != QLocale::C) {
        wanted = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    QLocale::setDefault(wanted);
}

}  // namespace tesseron
