// The main window's commands that reach outside the program: help, mail, about, calculator.

#include "app/core/CalculatorLookup.h"
#include "app/core/HelpFile.h"
#include "app/widgets/AboutBox.h"
#include "app/widgets/AppContext.h"
#include "gui/MainWindow.h"

#include <QFileInfo>

namespace tesseron {

void MainWindow::ShowHelp() {
    const std::filesystem::path manual =
        context_.shippedFolder / std::string(HelpFileName(context_.localization.CurrentLanguage()));
    const QString file = QString::fromStdString(manual.string());
    if (!QFileInfo::exists(file) || !context_.desktop.OpenUrl(QUrl::fromLocalFile(file))) {
        context_.messages.Show(this, "msghelpmissing");
    }
}

void MainWindow::OpenMail() {
    // Nothing is reported when no mail handler is installed.
    context_.desktop.OpenUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kVendorSupportMail)));
}

void MainWindow::ShowAbout() {
    AboutBox about(context_.desktop, this);
    about.exec();
}

void MainWindow::StartCalculator() {
    const auto calculator =
        FindCalculator(context_.shippedFolder, context_.desktop.SearchPath().toStdString());
    if (!calculator || !context_.desktop.StartProgram(QString::fromStdString(calculator->string()), {})) {
        context_.messages.Show(this, "msgcalcmissing", Prompts::Icon::Information);
    }
}

}  // namespace tesseron
