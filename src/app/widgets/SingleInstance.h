#pragma once
// One running copy per program folder. Two copies would each restore and then save the same
// state store, the one closing last overwriting the other's work. The first copy holds a lock
// file in the program folder (a lock left by a killed copy is taken over) and listens on a
// local socket named after the folder; a later copy finds the lock taken, asks the first copy
// to come to the front and stops.

#include "common/ProgramLock.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

namespace tesseron {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const std::filesystem::path& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first copy, which keeps the lock while this object lives. False when
    // another copy holds it; that copy has then been asked to show its window.
    bool Claim();

    // The window the first copy brings to the front when a later copy starts.
    void SetWindow(QWidget* window) { window_ = window; }

    // The command-line tool tests the same file (common/ProgramLock.h) before it writes.
    static QString LockFileName() { return QString::fromUtf8(kProgramLockFileName); }

signals:
    void ActivationRequested();

private:
    void BringWindowForward();

    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};

}  // namespace tesseron
