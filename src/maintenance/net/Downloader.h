#pragma once
// The download component the update drives: an address and a folder, start and cancel, a
// progress fraction and a finished status. The fetched file is saved in the folder under the
// last part of the address, and only once it is complete.

#include <QObject>
#include <QString>

namespace tesseron {

// Finished statuses: below 1 the fetch failed and no file was saved.
inline constexpr int kDownloadComplete = 1;
inline constexpr int kDownloadFailed = 0;
inline constexpr int kDownloadCancelled = -1;

class Downloader : public QObject {
    Q_OBJECT
public:
    // Why a fetch failed, for the message the user sees.
    enum class Failure { None, BadAddress, CannotWrite, Network, HttpStatus, TooLarge, Stalled, Cancelled };

    using QObject::QObject;

    virtual void SetAddress(const QString& address) = 0;
    virtual void SetFolder(const QString& folder) = 0;
    // False when the fetch cannot begin (the reason in LastFailure); then no signal follows.
    virtual bool Start() = 0;
    // Ends a running fetch with kDownloadCancelled; nothing happens when none runs.
    virtual void Cancel() = 0;
    virtual bool IsRunning() const = 0;

    virtual Failure LastFailure() const = 0;
    // Technical detail of the failure (an HTTP status, the network layer's text).
    virtual QString FailureDetail() const = 0;
    // Where a complete fetch was saved.
    virtual QString SavedFile() const = 0;

signals:
    void Progress(float fraction);
    void Finished(int status);
};

}  // namespace tesseron
