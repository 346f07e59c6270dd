#pragma once
// The downloader over Qt Network: http and https, a few redirects at most (never from https
// down to http), a time-out when no data arrives for a while, and a size limit. The data goes
// to a temporary file beside the target, renamed over it only when the fetch is complete.

#include "maintenance/net/Downloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

class QSaveFile;

namespace tesseron {

class QtDownloader final : public Downloader {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultSizeLimit = 64ll * 1024 * 1024;
    static constexpr int kDefaultStallMilliseconds = 30000;
    static constexpr int kMaximumRedirects = 5;

    explicit QtDownloader(QObject* parent = nullptr);
    ~QtDownloader() override;

    void SetAddress(const QString& address) override { address_ = address; }
    void SetFolder(const QString& folder) override { folder_ = folder; }
    bool Start() override;
    void Cancel() override;
    bool IsRunning() const override { return reply_ != nullptr; }
    Failure LastFailure() const override { return failure_; }
    QString FailureDetail() const override { return detail_; }
    QString SavedFile() const override { return savedFile_; }

    void SetSizeLimit(qint64 bytes) { sizeLimit_ = bytes; }
    void SetStallTimeout(int milliseconds) { stallMilliseconds_ = milliseconds; }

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
    std::unique_ptr<QSaveFile> file_;
    QTimer stallTimer_;
    QString address_;
    QString folder_;
    QString savedFile_;
    Failure failure_ = Failure::None;
    QString detail_;
    qint64 received_ = 0;
    qint64 sizeLimit_ = kDefaultSizeLimit;
    int stallMilliseconds_ = kDefaultStallMilliseconds;
};

}  // namespace tesseron
