#include "maintenance/net/QtDownloader.h"

#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tesseron {

QtDownloader::QtDownloader(QObject* parent) : Downloader(parent) {
    stallTimer_.setSingleShot(true);
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        End(kDownloadFailed, Failure::Stalled, QStringLiteral("no data for %1 s").arg(stallMilliseconds_ / 1000.0));
    });
    // A server that sends a byte now and then keeps the stall timer waiting for ever.
    deadlineTimer_.setSingleShot(true);
    connect(&deadlineTimer_, &QTimer::timeout, this, [this] {
        End(kDownloadFailed, Failure::TimedOut, QStringLiteral("%1 s").arg(deadlineMilliseconds_ / 1000.0));
    });
}

QtDownloader::~QtDownloader() {
    if (reply_ != nullptr) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

bool QtDownloader::Start() {
    if (IsRunning()) return false;
    failure_ = Failure::None;
    detail_.clear();
    file_.reset();
    complete_ = false;
    received_ = 0;
    const QUrl url(address_, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty() || url.fileName().isEmpty()) {
        failure_ = Failure::BadAddress;
        detail_ = address_;
        return false;
    }
    // The name comes from Qt's template in the temporary folder, never from the address;
    // open() creates it exclusively with owner-only rights.
    file_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tesseron-download-XXXXXX")));
    if (!file_->open()) {
        failure_ = Failure::CannotWrite;
        detail_ = file_->fileTemplate() + ": " + file_->errorString();
        file_.reset();
        return false;
    }
#ifdef Q_OS_UNIX
    // The open handle is all the fetch needs: without a name the file cannot be reached by
    // anyone else and vanishes even when the process is killed.
    (void)::unlink(QFile::encodeName(file_->fileName()).constData());
#endif
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tesseron Lottery"));
    // The announced length is then the length of the body as it arrives, so a short body shows.
    request.setRawHeader("Accept-Encoding", "identity");
    reply_ = manager_.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &QtDownloader::OnMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &QtDownloader::OnReadyRead);
    connect(reply_, &QNetworkReply::downloadProgress, this, &QtDownloader::OnProgress);
    connect(reply_, &QNetworkReply::finished, this, &QtDownloader::OnFinished);
    stallTimer_.start(stallMilliseconds_);
    deadlineTimer_.start(deadlineMilliseconds_);
    return true;
}

std::optional<QByteArray> QtDownloader::TakeContent() {
    if (!complete_ || !file_) return std::nullopt;
    std::unique_ptr<QTemporaryFile> file = std::move(file_);  // removed when it goes out of scope
    complete_ = false;
    if (!file->seek(0)) {
        detail_ = file->errorString();
        return std::nullopt;
    }
    QByteArray content = file->readAll();
    if (content.size() != received_) {
        detail_ = file->errorString();
        return std::nullopt;
    }
    return content;
}

void QtDownloader::Cancel() {
    if (IsRunning()) End(kDownloadCancelled, Failure::Cancelled, QString());
}

void QtDownloader::OnMetaData() {
    if (reply_ == nullptr) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A redirect's own length says nothing about the file.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (length.isValid() && status >= 200 && status < 300 && length.toLongLong() > sizeLimit_) {
        End(kDownloadFailed, Failure::TooLarge, QString::number(length.toLongLong()));
    }
}

bool QtDownloader::WriteAvailable() {
    const QByteArray chunk = reply_->readAll();
    received_ += chunk.size();
    if (received_ > sizeLimit_) {
        End(kDownloadFailed, Failure::TooLarge, QString::number(received_));
        return false;
    }
    if (file_->write(chunk) != chunk.size()) {
        End(kDownloadFailed, Failure::CannotWrite, file_->errorString());
        return false;
    }
    // Counted here rather than taken from the reply's progress signal, which Qt holds back
    // for a while after the start: a fast first burst followed by a stall would show nothing.
    const qint64 total = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (total > 0 && !chunk.isEmpty()) {
        emit Progress(static_cast<float>(std::min(received_, total)) / static_cast<float>(total));
    }
    return true;
}

void QtDownloader::OnReadyRead() {
    if (reply_ == nullptr) return;
    stallTimer_.start(stallMilliseconds_);
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body of an error page is not the file; the status decides at the end.
    if (status != 0 && (status < 200 || status >= 300)) {
        (void)reply_->readAll();
        return;
    }
    (void)WriteAvailable();
}

void QtDownloader::OnProgress(qint64, qint64) {
    if (reply_ != nullptr) stallTimer_.start(stallMilliseconds_);
}

void QtDownloader::OnFinished() {
    if (reply_ == nullptr) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError) {
        if (status >= 400) {
            End(kDownloadFailed, Failure::HttpStatus, QString::number(status));
        } else {
            End(kDownloadFailed, Failure::Network, reply_->errorString());
        }
        return;
    }
    if (status < 200 || status >= 300) {
        End(kDownloadFailed, Failure::HttpStatus, QString::number(status));
        return;
    }
    if (!WriteAvailable()) return;
    // Qt reports a connection closed before the announced length as a success.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && received_ < length.toLongLong()) {
        End(kDownloadFailed, Failure::Incomplete, QStringLiteral("%1 / %2").arg(received_).arg(length.toLongLong()));
        return;
    }
    if (!file_->flush()) {
        End(kDownloadFailed, Failure::CannotWrite, file_->errorString());
        return;
    }
    complete_ = true;
    emit Progress(1.0f);
    End(kDownloadComplete, Failure::None, QString());
}

void QtDownloader::End(int status, Failure failure, const QString& detail) {
    stallTimer_.stop();
    deadlineTimer_.stop();
    if (reply_ != nullptr) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // An unfinished fetch leaves no file: the temporary one is removed.
    if (!complete_) file_.reset();
    failure_ = failure;
    detail_ = detail;
    emit Finished(status);
}

}  // namespace tesseron
