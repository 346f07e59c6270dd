#include "app/widgets/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace tesseron {

namespace {
constexpr int kConnectTimeoutMs = 1000;

// Socket names are short and global to the user: derived from the folder's full path, so two
// installations in different folders do not see each other.
QString ServerNameFor(const QString& folder) {
    const QByteArray digest = QCryptographicHash::hash(QDir(folder).canonicalPath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("tesseron-") + QString::fromLatin1(digest.toHex().left(16));
}
}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& programFolder, QObject* parent) : QObject(parent) {
    const QString folder = QString::fromStdString(programFolder.string());
    lockPath_ = QDir(folder).filePath(LockFileName());
    serverName_ = ServerNameFor(folder);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim() {
    if (lock_) return true;
    auto lock = std::make_unique<QLockFile>(lockPath_);
    // Never stale by age: only a lock whose program is gone (which QLockFile checks by its
    // process id) may be taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            QLocalSocket socket;
            socket.connectToServer(serverName_);
            if (socket.waitForConnected(kConnectTimeoutMs)) {
                socket.write("show\n");
                socket.waitForBytesWritten(kConnectTimeoutMs);
                socket.disconnectFromServer();
            }
            return false;
        }
        // A folder where no lock can be written (read-only media) must not keep the program
        // from starting: it then runs without the guard.
        return true;
    }
    lock_ = std::move(lock);
    // The lock proves no other copy is listening: a socket left by a killed copy is stale.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            BringWindowForward();
            emit ActivationRequested();
        }
    });
    server_->listen(serverName_);
    return true;
}

void SingleInstance::BringWindowForward() {
    if (window_ == nullptr) return;
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace tesseron
