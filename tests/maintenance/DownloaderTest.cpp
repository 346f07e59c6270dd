// The Qt downloader against a real HTTP server on 127.0.0.1: what reaches the folder, and
// that every failure leaves no file behind.

#include "maintenance/net/QtDownloader.h"

#include "../support/LocalHttpServer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tesseron;
using tesseron::testing::LocalHttpServer;

namespace {

const QByteArray kScript =
    "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '2009031')\r\n"
    "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='7' where cpid=12 and LotIssue='2009031'\r\n";

struct Fetch {
    int status = -100;
    Downloader::Failure failure = Downloader::Failure::None;
    QString detail;
    QList<float> progress;
    QStringList files;  // what the folder holds afterwards
};

Fetch RunFetch(const QString& address, const QString& folder, std::function<void(QtDownloader&)> setUp = {}) {
    QtDownloader downloader;
    if (setUp) setUp(downloader);
    downloader.SetAddress(address);
    downloader.SetFolder(folder);
    Fetch fetch;
    QObject::connect(&downloader, &Downloader::Progress, [&](float fraction) { fetch.progress << fraction; });
    QSignalSpy finished(&downloader, &Downloader::Finished);
    if (downloader.Start()) {
        if (finished.isEmpty()) finished.wait(20000);
        if (!finished.isEmpty()) fetch.status = finished.first().first().toInt();
    }
    fetch.failure = downloader.LastFailure();
    fetch.detail = downloader.FailureDetail();
    fetch.files = QDir(folder).entryList(QDir::Files);
    return fetch;
}

}  // namespace

class DownloaderTest : public QObject {
    Q_OBJECT
private slots:
    void aCompleteFetchIsSavedUnderItsOwnName() {
        LocalHttpServer server;
        server.Serve("/kaijiang/taiwanweili.sql", kScript);
        server.Serve("/moved/taiwanweili.sql", {301, {}, "Location: /kaijiang/taiwanweili.sql\r\n", false, -1});
        server.Serve("/kaijiang/empty.sql", QByteArray());
        QTemporaryDir folder;
        const QString inc = folder.filePath("inc");

        Fetch fetch = RunFetch(server.Base() + "/kaijiang/taiwanweili.sql", inc);
        QCOMPARE(fetch.status, kDownloadComplete);
        QCOMPARE(fetch.files, QStringList{"taiwanweili.sql"});
        QFile saved(inc + "/taiwanweili.sql");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), kScript);
        QVERIFY(!fetch.progress.isEmpty());
        QCOMPARE(fetch.progress.last(), 1.0f);
        for (float fraction : fetch.progress) QVERIFY(fraction >= 0.0f && fraction <= 1.0f);

        // A redirect is followed; the file keeps the name of the address asked for.
        QVERIFY(QFile::remove(inc + "/taiwanweili.sql"));
        fetch = RunFetch(server.Base() + "/moved/taiwanweili.sql", inc);
        QCOMPARE(fetch.status, kDownloadComplete);
        QCOMPARE(fetch.files, QStringList{"taiwanweili.sql"});

        // An empty file is a complete fetch; what it holds is the update's business.
        fetch = RunFetch(server.Base() + "/kaijiang/empty.sql", inc);
        QCOMPARE(fetch.status, kDownloadComplete);
        QVERIFY(fetch.files.contains("empty.sql"));
    }

    void everyFailureLeavesTheFolderAsItWas() {
        LocalHttpServer server;
        server.Serve("/loop.sql", {302, {}, "Location: /loop.sql\r\n", false, -1});
        server.Serve("/huge.sql", {200, QByteArray(1000, 'x'), {}, true, 64ll * 1024 * 1024 + 1});
        server.Serve("/stream.sql", {200, QByteArray(300 * 1024, 'x'), {}, false, LocalHttpServer::kNoLength});
        server.Serve("/stall.sql", {200, kScript, {}, true, -1});
        QTemporaryDir folder;
        const QString inc = folder.filePath("inc");
        QDir().mkpath(inc);
        QFile previous(inc + "/stall.sql");
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("the previous download");
        previous.close();

        const struct {
            const char* path;
            Downloader::Failure failure;
        } cases[] = {
            {"/missing.sql", Downloader::Failure::HttpStatus},
            {"/loop.sql", Downloader::Failure::Network},
            {"/huge.sql", Downloader::Failure::TooLarge},
            {"/stream.sql", Downloader::Failure::TooLarge},  // no length given: counted as it arrives
            {"/stall.sql", Downloader::Failure::Stalled},
        };
        for (const auto& c : cases) {
            const Fetch fetch = RunFetch(server.Base() + c.path, inc, [](QtDownloader& downloader) {
                downloader.SetStallTimeout(700);
                downloader.SetSizeLimit(256 * 1024);
            });
            QVERIFY2(fetch.status < 1, c.path);
            QVERIFY2(fetch.failure == c.failure, qPrintable(QString(c.path) + " " + fetch.detail));
            QCOMPARE(fetch.files, QStringList{"stall.sql"});
        }
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), QByteArray("the previous download"));

        // The real limit, announced by the server, is refused before any data is kept.
        const Fetch huge = RunFetch(server.Base() + "/huge.sql", inc);
        QVERIFY(huge.failure == Downloader::Failure::TooLarge);
        QCOMPARE(huge.detail, QString::number(64ll * 1024 * 1024 + 1));
    }

    void addressesThatCannotBeFetchedDoNotStart() {
        QTemporaryDir folder;
        for (const QString& address : {QString("ftp://127.0.0.1/a.sql"), QString("http://127.0.0.1:1/"),
                                       QString("not an address"), QString()}) {
            QtDownloader downloader;
            downloader.SetAddress(address);
            downloader.SetFolder(folder.path());
            QSignalSpy finished(&downloader, &Downloader::Finished);
            QVERIFY2(!downloader.Start(), qPrintable(address));
            QVERIFY(downloader.LastFailure() == Downloader::Failure::BadAddress);
            QVERIFY(finished.isEmpty());
        }
        // Nothing listens on port 1: a network failure, reported through Finished.
        const Fetch refused = RunFetch("http://127.0.0.1:1/kaijiang/a.sql", folder.path());
        QCOMPARE(refused.status, kDownloadFailed);
        QVERIFY(refused.failure == Downloader::Failure::Network);
        QVERIFY(refused.files.isEmpty());
    }

    void progressIsReportedWhileTheDataArrives() {
        LocalHttpServer server;
        server.Serve("/half.sql", {200, QByteArray(2 * 1024 * 1024, 'x'), {}, true, -1});
        QTemporaryDir folder;
        const Fetch fetch = RunFetch(server.Base() + "/half.sql", folder.path(),
                                     [](QtDownloader& downloader) { downloader.SetStallTimeout(1500); });
        QVERIFY(fetch.failure == Downloader::Failure::Stalled);
        QVERIFY(!fetch.progress.isEmpty());
        QVERIFY2(fetch.progress.last() > 0.3f && fetch.progress.last() <= 0.5f, qPrintable(QString::number(fetch.progress.last())));
    }

    void cancelEndsARunningFetch() {
        LocalHttpServer server;
        server.Serve("/stall.sql", {200, kScript, {}, true, -1});
        QTemporaryDir folder;
        QtDownloader downloader;
        downloader.SetAddress(server.Base() + "/stall.sql");
        downloader.SetFolder(folder.path());
        QSignalSpy finished(&downloader, &Downloader::Finished);
        QVERIFY(downloader.Start());
        QVERIFY(downloader.IsRunning());
        QTRY_COMPARE(server.RequestsServed(), 1);  // the body has begun, then stalls
        downloader.Cancel();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), kDownloadCancelled);
        QVERIFY(!downloader.IsRunning());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        downloader.Cancel();  // nothing runs: nothing happens
        QCOMPARE(finished.size(), 1);
    }
};

QTEST_GUILESS_MAIN(DownloaderTest)
#include "DownloaderTest.moc"
