/*
 * Fulfils the Desktop seam with Qt calls: the default URL handler, a detached process, and PATH
 * from the system environment.
 */
#include "app/widgets/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>

namespace tesseron {

bool QtDesktop::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool QtDesktop::StartProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString QtDesktop::SearchPath() const { return QProcessEnvironment::systemEnvironment().value("PATH"); }

}  // namespace tesseron
