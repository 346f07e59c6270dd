#pragma once
// The download component the update drives: an address, start and cancel, a progress
// fraction and a finished status. What arrives goes to a private temporary file that the
// downloader creates itself (exclusively, never named after the address); the update takes
// the complete body from it, and the file is gone once taken, failed or cancelled. Nothing a
// server sends ever lands on a file of the program.

#include <QObject>
#include <QString>

#include <optional>

namespace tesseron {

// Finished statuses: below 1 the fetch failed and no file was saved.
inline constexpr int kDownloadComplete = 1;
inline constexpr int kDownloadFailed = 0;
inline constexpr int kDownloadCancelled = -1;

class Downloader : public QObject {
    Q_OBJECT
public:
    // Why a fetch failed, for the message the user sees.
    enum class Failure {
        None,
        BadAddress,
        CannotWrite,
        Network,
        HttpStatus,
        TooLarge,
        Stalled,
        Cancelled,
        Incomplete,  // the body ended before the length the server announced
        TimedOut,    // the whole fetch took longer than its deadline
    };

    using QObject::QObject;

    virtual void SetAddress(const QString& address) = 0;
    // False when the fetch cannot begin (the reason in LastFailure); then no signal follows.
    virtual bool Start() = 0;
    // Ends a running fetch with kDownloadCancelled; nothing happens when none runs.
    virtual void Cancel() = 0;
    virtual bool IsRunning() const = 0;

    virtual Failure LastFailure() const = 0;
    // Technical detail of the failure (an HTTP status, the network layer's text).
    virtual QString FailureDetail() const = 0;
    // The body of the last complete fetch, read from the private file, which is removed;
    // nullopt when there is none (or it could not be read back, FailureDetail says why).
    virtual std::optional<QByteArray> TakeContent() = 0;

signals:
    void Progress(float fraction);
    void Finished(int status);
};

}  // namespace tesseron
