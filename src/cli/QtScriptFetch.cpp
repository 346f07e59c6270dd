/*
 * Builds a ScriptFetch that downloads one address with the program's QtDownloader and blocks until
 * it ends. A local event loop runs until the Finished signal, a timer polls the caller's cancel
 * flag, and each failure becomes one English sentence from FailureText. A Qt application object is
 * made on the first call and kept for the rest of the process.
 */
#include "cli/QtScriptFetch.h"

#include "maintenance/net/QtDownloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tesseron::cli {

namespace {

// Maps the downloader's last failure kind to text, adding its detail where the kind has one. None,
// or a value outside the listed cases, gives "unknown failure".
std::string FailureText(const Downloader& downloader) {
    const std::string detail = downloader.FailureDetail().toStdString();
    switch (downloader.LastFailure()) {
        case Downloader::Failure::BadAddress: return "not an http or https address of a file: " + detail;
        case Downloader::Failure::CannotWrite: return "cannot write " + detail;
        case Downloader::Failure::HttpStatus: return "the server answered HTTP " + detail;
        case Downloader::Failure::TooLarge: return "the file is larger than 64 MiB";
        case Downloader::Failure::Stalled: return "the server stopped sending (" + detail + ")";
        case Downloader::Failure::Cancelled: return "cancelled";
        case Downloader::Failure::Incomplete: return "the server sent less than it announced (" + detail + " bytes)";
        case Downloader::Failure::TimedOut: return "the download took longer than its deadline (" + detail + ")";
        case Downloader::Failure::Network: return detail;
        case Downloader::Failure::None: break;
    }
    return "unknown failure";
}

}  // namespace

ScriptFetch QtScriptFetch() {
    return [](const std::string& address, const std::atomic<bool>& cancel) -> std::expected<std::string, std::string> {
        // Qt Network needs an application object and an event loop; the tool has neither
        // until a download is asked for.
        static int argc = 1;
        // Static because QCoreApplication keeps references to argc and argv for its whole life.
        static char name[] = "tesseron-cli";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);

        QtDownloader downloader;
        downloader.SetAddress(QString::fromStdString(address));
        QEventLoop loop;
        // Starts as a failure; only the Finished handler replaces it with the reported status.
        int status = kDownloadFailed;
        QObject::connect(&downloader, &Downloader::Finished, &loop, [&](int finished) {
            status = finished;
            loop.quit();
        });
        // The cancel flag is set from a signal handler; it is looked at here, on the loop.
        QTimer watch;
        // The lambda runs on the loop's thread, so Cancel is called there and not from the signal
        // handler.
        QObject::connect(&watch, &QTimer::timeout, &downloader, [&] {
            if (cancel.load()) downloader.Cancel();
        });
        if (!downloader.Start()) return std::unexpected(FailureText(downloader));
        // While the loop runs, the flag is looked at every 50 ms.
        watch.start(50);
        loop.exec();
        // Any status below kDownloadComplete is turned into the downloader's own failure text.
        if (status < kDownloadComplete) return std::unexpected(FailureText(downloader));
        auto content = downloader.TakeContent();
        if (!content)
            return std::unexpected("cannot read the download back: " + downloader.FailureDetail().toStdString());
        return content->toStdString();
    };
}

}  // namespace tesseron::cli
