#pragma once
// The downloader over Qt Network: http and https, a few redirects at most (never from https
// down to http), a time-out when no data arrives for a while, an overall deadline, a size
// limit, and a body shorter than its announced length counted as a failure. The data goes
// to a QTemporaryFile in the system's temporary folder (created exclusively, owner-only,
// and on Unix unlinked at once, so only the open handle reaches it).

#include "maintenance/net/Downloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

class QTemporaryFile;

namespace tesseron {

class QtDownloader final : public Downloader {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultSizeLimit = 64ll * 1024 * 1024;
    static constexpr int kDefaultStallMilliseconds = 30000;
    static constexpr int kDefaultDeadlineMilliseconds = 10 * 60 * 1000;
    static constexpr int kMaximumRedirects = 5;

    explicit QtDownloader(QObject* parent = nullptr);
    ~QtDownloader() override;

    void SetAddress(const QString& address) override { address_ = address; }
    bool Start() override;
    void Cancel() override;
    bool IsRunning() const override { return reply_ != nullptr; }
    Failure LastFailure() const override { return failure_; }
    QString FailureDetail() const override { return detail_; }
    std::optional<QByteArray> TakeContent() override;

    void SetSizeLimit(qint64 bytes) { sizeLimit_ = bytes; }
    void SetStallTimeout(int milliseconds) { stallMilliseconds_ = milliseconds; }
    void SetDeadline(int milliseconds) { deadlineMilliseconds_ = milliseconds; }

private:
    void OnMetaData();
    void OnReadyRead();
    void OnProgress(qint64 received, qint64 total);  // only keeps the stall timer waiting
    void OnFinished();
    bool WriteAvailable();
    // Ends the fetch: removes the partial file and reports the status.
    void End(int status, Failure failure, const QString& detail);

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QTemporaryFile> file_;
    bool complete_ = false;
    QTimer stallTimer_;
    QTimer deadlineTimer_;
    QString address_;
    Failure failure_ = Failure::None;
    QString detail_;
    qint64 received_ = 0;
    qint64 sizeLimit_ = kDefaultSizeLimit;
    int stallMilliseconds_ = kDefaultStallMilliseconds;
    int deadlineMilliseconds_ = kDefaultDeadlineMilliseconds;
};

}  // namespace tesseron
