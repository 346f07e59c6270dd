/*
 * Gives each test its own temporary folder, removed when the fixture is destroyed, into which the
 * constructor copies res.dll and every .html page of the help folder. Both are found under the
 * directory named by the TESSERON_RESOURCES environment variable. Tests then write and read files
 * there by name.
 */
#pragma once
// A temporary program folder holding the shipped language table and help pages, as a real
// installation has them beside the executable.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

namespace tesseron::testing {

inline QString ShippedResources() { return QString::fromLocal8Bit(qgetenv("TESSERON_RESOURCES")); }

class ProgramFolderFixture {
public:
    // With withLanguageTable false, only res.dll is left out; the help pages are still copied.
    explicit ProgramFolderFixture(bool withLanguageTable = true) {
        if (withLanguageTable) QFile::copy(ShippedResources() + "/res.dll", folder_.filePath("res.dll"));
        const QDir help(ShippedResources() + "/help");
        for (const QString& page : help.entryList({"*.html"})) {
            QFile::copy(help.filePath(page), folder_.filePath(page));
        }
    }
    std::filesystem::path Path() const { return std::filesystem::path(folder_.path().toStdString()); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }
    void WriteFile(const QString& name, const QByteArray& content) const {
        QFile file(folder_.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QByteArray ReadFile(const QString& name) const {
        QFile file(folder_.filePath(name));
        // A file that cannot be opened reads as an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
};

}  // namespace tesseron::testing
