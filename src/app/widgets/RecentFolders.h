#pragma once
// The folder each kind of file was last opened from or saved to during this run, so that the
// next dialog for that kind starts there. A kind is the extension of a dialog's filter.

#include <QHash>
#include <QString>

namespace tesseron {

// "txt files(*.txt)|*.txt" -> "txt"; empty when the filter names no single extension.
QString FilterExtension(const QString& platformFilter);

// The file with the filter's extension appended when its name has no extension of its own.
QString WithFilterExtension(const QString& file, const QString& platformFilter);

class RecentFolders {
public:
    // Empty until a file of that kind was chosen: the dialog then starts where it likes.
    QString FolderFor(const QString& platformFilter) const;
    void Remember(const QString& platformFilter, const QString& chosenFile);

private:
    QHash<QString, QString> folders_;
};

}  // namespace tesseron
