#include "app/widgets/RecentFolders.h"

#include <QFileInfo>
#include <QStringList>

namespace tesseron {

QString FilterExtension(const QString& platformFilter) {
    // The pattern part follows the first '|'; "*.txt" is the only shape the program uses.
    const QStringList parts = platformFilter.split('|');
    if (parts.size() < 2) return {};
    const QString pattern = parts[1].section(';', 0, 0).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() < 3) return {};
    const QString extension = pattern.mid(2);
    if (extension.contains('*') || extension.contains('?')) return {};
    return extension;
}

QString WithFilterExtension(const QString& file, const QString& platformFilter) {
    const QString extension = FilterExtension(platformFilter);
    if (file.isEmpty() || extension.isEmpty()) return file;
    // "scheme1" and "scheme1." have no extension; ".hidden" is a name, not an extension.
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf('.');
    if (dot > 0 && dot + 1 < name.size()) return file;
    return (dot == name.size() - 1 ? file : file + '.') + extension;
}

QString RecentFolders::FolderFor(const QString& platformFilter) const {
    return folders_.value(FilterExtension(platformFilter).toLower());
}

void RecentFolders::Remember(const QString& platformFilter, const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    folders_.insert(FilterExtension(platformFilter).toLower(), QFileInfo(chosenFile).absolutePath());
}

}  // namespace tesseron
