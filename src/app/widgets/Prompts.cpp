/*
 * Implements the prompt seam with modal Qt dialogs that return only once the player answers. Both
 * file dialogs first turn the platform's filter into Qt's form through QtFileFilter.
 */
#include "app/widgets/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace tesseron {

QString QtFileFilter(const QString& platformFilter) {
    const QStringList parts = platformFilter.split('|');
    QStringList filters;
    // Parts come in description and pattern pairs; a trailing part with no pattern is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype bracket = description.indexOf('(');
        // The description's own bracketed patterns are cut, since the pattern is added again
        // below. A description beginning with "(" is kept whole.
        if (bracket > 0) description = description.left(bracket).trimmed();
        // The platform separates patterns by semicolons, Qt by spaces, so "*.a;*.b" becomes "*.a
        // *.b". Several pairs are joined by ";;".
        filters << QStringLiteral("%1 (%2)").arg(description, QString(parts[i + 1]).replace(';', ' '));
    }
    return filters.join(QStringLiteral(";;"));
}

void QtPrompts::ShowMessage(QWidget* parent, const QString& title, const QString& text, Icon icon) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    // Any icon other than Warning or Information shows as Critical.
    box.setIcon(icon == Icon::Warning       ? QMessageBox::Warning
                : icon == Icon::Information ? QMessageBox::Information
                                            : QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtPrompts::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // No is the default, so pressing Enter never agrees.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompts::ChooseOpenFile(QWidget* parent, const QString& filter, const QString& startFolder) {
    return QFileDialog::getOpenFileName(parent, QString(), startFolder, QtFileFilter(filter));
}

QString QtPrompts::ChooseSaveFile(QWidget* parent, const QString& filter, const QString& startFolder) {
    // The program asks its own overwrite question, so the dialog must not ask first; it also
    // adds the extension itself, after the dialog.
    return QFileDialog::getSaveFileName(parent, QString(), startFolder, QtFileFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

}  // namespace tesseron
