#include "maintenance/net/QtDownloader.h"

#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace tesseron {

QtDownloader::QtDownloader(QObject* parent) : Downloader(parent) {
    stallTimer_.setSingleShot(true);
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        End(kDownloadFailed, Failure::Stalled, QStringLiteral("no data for %1 s").arg(stallMilliseconds_ / 1000.0));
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
    savedFile_.clear();
    received_ = 0;
    const QUrl url(address_, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const QString fileName = url.fileName();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty() || fileName.isEmpty()) {
        failure_ = Failure::BadAddress;
        detail_ = address_;
        return false;
    }
    QDir folder(folder_);
    if (folder_.isEmpty() || !folder.mkpath(".")) {
        failure_ = Failure::CannotWrite;
        detail_ = folder_;
        return false;
    }
    const QString target = folder.filePath(fileName);
    file_ = std::make_unique<QSaveFile>(target);
    if (!file_->open(QIODevice::WriteOnly)) {
        failure_ = Failure::CannotWrite;
        detail_ = target + ": " + file_->errorString();
        file_.reset();
        return false;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tesseron Lottery"));
    reply_ = manager_.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &QtDownloader::OnMetaData);
    connect(reply_, &QNetworkReply::readyRead, this, &QtDownloader::OnReadyRead);
    connect(reply_, &QNetworkReply::downloadProgress, this, &QtDownloader::OnProgress);
    connect(reply_, &QNetworkReply::finished, this, &QtDownloader::OnFinished);
    stallTimer_.start(stallMilliseconds_);
    return true;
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
    if (!file_->commit()) {
        End(kDownloadFailed, Failure::CannotWrite, file_->errorString());
        return;
    }
    savedFile_ = file_->fileName();
    file_.reset();
    emit Progress(1.0f);
    End(kDownloadComplete, Failure::None, QString());
}

void QtDownloader::End(int status, Failure failure, const QString& detail) {
    stallTimer_.stop();
    if (reply_ != nullptr) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // An unfinished fetch leaves no file: the temporary one is discarded.
    if (file_) {
        file_->cancelWriting();
        file_.reset();
    }
    failure_ = failure;
    detail_ = detail;
    emit Finished(status);
}

}  // namespace tesseron
