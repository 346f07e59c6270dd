// The Qt downloader against a real HTTP server on 127.0.0.1: what a complete fetch gives, and
// that no fetch leaves a file behind, in the temporary folder or anywhere else.

#include "maintenance/net/QtDownloader.h"

#include "../support/LocalHttpServer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tesseron;
using tesseron::testing::LocalHttpServer;

namespace {

// A two-line update script with "\r\n" line ends. Fetched bodies are compared with it whole.
const QByteArray kScript =
    "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(12, '2009031')\r\n"
    "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='7' where cpid=12 and LotIssue='2009031'\r\n";

struct Fetch {
    // -100 stays when Start fails or no Finished arrives within the wait.
    int status = -100;
    Downloader::Failure failure = Downloader::Failure::None;
    QString detail;
    QList<float> progress;
    std::optional<QByteArray> content;
    QStringList files;  // what the temporary folder holds afterwards
};

// The downloader's temporary folder, private to this test.
QString& TemporaryFolder() {
    // Static, so RunFetch can read the path that initTestCase stores.
    static QString folder;
    return folder;
}

Fetch RunFetch(const QString& address, std::function<void(QtDownloader&)> setUp = {}) {
    QtDownloader downloader;
    // setUp runs before the address is set and before Start.
    if (setUp) setUp(downloader);
    downloader.SetAddress(address);
    Fetch fetch;
    // Every Progress fraction is recorded in order. The last entry is what the tests check.
    QObject::connect(&downloader, &Downloader::Progress, [&](float fraction) { fetch.progress << fraction; });
    QSignalSpy finished(&downloader, &Downloader::Finished);
    if (downloader.Start()) {
        // The wait is skipped if Finished was already emitted, for example during Start. The
        // status is the first argument of the first emission.
        if (finished.isEmpty()) finished.wait(20000);
        if (!finished.isEmpty()) fetch.status = finished.first().first().toInt();
    }
    fetch.failure = downloader.LastFailure();
    fetch.detail = downloader.FailureDetail();
    // Even while the downloader holds a complete body, its file has no name anyone could open.
    fetch.files = QDir(TemporaryFolder()).entryList(QDir::Files | QDir::Hidden);
    fetch.content = downloader.TakeContent();
    // A second TakeContent must give nothing, so the body is handed over only once.
    if (fetch.content && downloader.TakeContent()) fetch.detail = "the body was given twice";
    return fetch;
}

}  // namespace

class DownloaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(temporary_.isValid());
        TemporaryFolder() = temporary_.path();
        // Qt's temporary path on Unix follows TMPDIR, so the downloader's files land in this
        // folder, where the tests can list them.
        qputenv("TMPDIR", temporary_.path().toUtf8());
    }

    void aCompleteFetchGivesItsBodyOnce() {
        LocalHttpServer server;
        server.Serve("/kaijiang/taiwanweili.sql", kScript);
        // A 301 answer whose Location header points to the script.
        server.Serve("/moved/taiwanweili.sql", {301, {}, "Location: /kaijiang/taiwanweili.sql\r\n", false, -1});
        server.Serve("/kaijiang/empty.sql", QByteArray());

        Fetch fetch = RunFetch(server.Base() + "/kaijiang/taiwanweili.sql");
        QCOMPARE(fetch.status, kDownloadComplete);
        QVERIFY(fetch.files.isEmpty());
        QCOMPARE(fetch.content, std::optional<QByteArray>(kScript));
        QVERIFY(fetch.detail.isEmpty());
        QVERIFY(!fetch.progress.isEmpty());
        // The last fraction must be exactly 1.0, and every fraction must lie within 0 to 1.
        QCOMPARE(fetch.progress.last(), 1.0f);
        for (float fraction : fetch.progress) QVERIFY(fraction >= 0.0f && fraction <= 1.0f);

        // A redirect is followed.
        fetch = RunFetch(server.Base() + "/moved/taiwanweili.sql");
        QCOMPARE(fetch.status, kDownloadComplete);
        QCOMPARE(fetch.content, std::optional<QByteArray>(kScript));

        // An empty file is a complete fetch; what it holds is the update's business.
        fetch = RunFetch(server.Base() + "/kaijiang/empty.sql");
        QCOMPARE(fetch.status, kDownloadComplete);
        QCOMPARE(fetch.content, std::optional<QByteArray>(QByteArray()));
        // Listed again after all three fetches, by which time each downloader has been destroyed.
        QVERIFY(QDir(temporary_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void everyFailureLeavesNothingBehind() {
        LocalHttpServer server;
        // A redirect to itself, which is expected to end as a Network failure.
        server.Serve("/loop.sql", {302, {}, "Location: /loop.sql\r\n", false, -1});
        server.Serve("/huge.sql", {200, QByteArray(1000, 'x'), {}, true, 64ll * 1024 * 1024 + 1});
        server.Serve("/stream.sql", {200, QByteArray(300 * 1024, 'x'), {}, false, LocalHttpServer::kNoLength});
        server.Serve("/stall.sql", {200, kScript, {}, true, -1});
        server.Serve("/short.sql", {200, kScript, {}, false, kScript.size() + 100});

        const struct {
            const char* path;
            Downloader::Failure failure;
            int deadline;
        } cases[] = {
            {"/missing.sql", Downloader::Failure::HttpStatus, 60000},
            {"/loop.sql", Downloader::Failure::Network, 60000},
            {"/huge.sql", Downloader::Failure::TooLarge, 60000},
            {"/stream.sql", Downloader::Failure::TooLarge, 60000},  // no length given: counted as it arrives
            {"/stall.sql", Downloader::Failure::Stalled, 60000},
            {"/stall.sql", Downloader::Failure::TimedOut, 500},  // data or not, the deadline ends it
        };
        for (const auto& c : cases) {
            const Fetch fetch = RunFetch(server.Base() + c.path, [&](QtDownloader& downloader) {
                // The /stall.sql rows differ only in timing. With a deadline of 60000 the stall
                // timeout is 700 ms and ends the fetch as Stalled. With a deadline of 500 the
                // stall timeout is 5000 ms, so the deadline comes first: TimedOut.
                downloader.SetStallTimeout(c.deadline > 1000 ? 700 : 5000);
                downloader.SetDeadline(c.deadline);
                // A limit of 256 KiB is below the 300 KiB streamed body, which has to be refused
                // as its bytes are counted.
                downloader.SetSizeLimit(256 * 1024);
            });
            // Every failing case must report a status below 1.
            QVERIFY2(fetch.status < 1, c.path);
            QVERIFY2(fetch.failure == c.failure, qPrintable(QString(c.path) + " " + fetch.detail));
            QVERIFY(!fetch.content);
            QVERIFY(fetch.files.isEmpty());
        }

        // A connection closed before the announced length: Qt's own error or the length check.
        const Fetch shortBody = RunFetch(server.Base() + "/short.sql");
        QCOMPARE(shortBody.status, kDownloadFailed);
        QVERIFY(shortBody.failure == Downloader::Failure::Network ||
                shortBody.failure == Downloader::Failure::Incomplete);
        QVERIFY(!shortBody.content);

        // The real limit, announced by the server, is refused before any data is kept.
        const Fetch huge = RunFetch(server.Base() + "/huge.sql");
        QVERIFY(huge.failure == Downloader::Failure::TooLarge);
        // Without setUp the default limit applies. The detail is the length the server announced,
        // 64 × 1024 × 1024 + 1 = 67108865.
        QCOMPARE(huge.detail, QString::number(64ll * 1024 * 1024 + 1));
        QVERIFY(QDir(temporary_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void addressesThatCannotBeFetchedDoNotStart() {
        for (const QString& address :
             {QString("ftp://127.0.0.1/a.sql"), QString("http://127.0.0.1:1/"), QString("not an address"), QString()}) {
            QtDownloader downloader;
            downloader.SetAddress(address);
            QSignalSpy finished(&downloader, &Downloader::Finished);
            QVERIFY2(!downloader.Start(), qPrintable(address));
            QVERIFY(downloader.LastFailure() == Downloader::Failure::BadAddress);
            // A refused Start emits no Finished.
            QVERIFY(finished.isEmpty());
        }
        // Nothing listens on port 1: a network failure, reported through Finished.
        const Fetch refused = RunFetch("http://127.0.0.1:1/kaijiang/a.sql");
        QCOMPARE(refused.status, kDownloadFailed);
        QVERIFY(refused.failure == Downloader::Failure::Network);
        QVERIFY(refused.files.isEmpty());
    }

    void progressIsReportedWhileTheDataArrives() {
        LocalHttpServer server;
        server.Serve("/half.sql", {200, QByteArray(2 * 1024 * 1024, 'x'), {}, true, -1});
        const Fetch fetch =
            RunFetch(server.Base() + "/half.sql", [](QtDownloader& downloader) { downloader.SetStallTimeout(1500); });
        QVERIFY(fetch.failure == Downloader::Failure::Stalled);
        QVERIFY(!fetch.progress.isEmpty());
        QVERIFY2(fetch.progress.last() > 0.3f && fetch.progress.last() <= 0.5f,
                 qPrintable(QString::number(fetch.progress.last())));
    }

    void cancelEndsARunningFetch() {
        LocalHttpServer server;
        server.Serve("/stall.sql", {200, kScript, {}, true, -1});
        QtDownloader downloader;
        downloader.SetAddress(server.Base() + "/stall.sql");
        QSignalSpy finished(&downloader, &Downloader::Finished);
        QVERIFY(downloader.Start());
        QVERIFY(downloader.IsRunning());
        // Waits until the server has counted the request, so Cancel hits a fetch already underway.
        QTRY_COMPARE(server.RequestsServed(), 1);  // the body has begun, then stalls
        downloader.Cancel();
        // Finished is checked right after Cancel returns, with no wait, and must carry the
        // cancelled status.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), kDownloadCancelled);
        QVERIFY(!downloader.IsRunning());
        QVERIFY(!downloader.TakeContent());
        QVERIFY(QDir(temporary_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        downloader.Cancel();  // nothing runs: nothing happens
        QCOMPARE(finished.size(), 1);
    }

private:
    // Owns the folder that TMPDIR points to, for as long as the test object lives.
    QTemporaryDir temporary_;
};

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(DownloaderTest)
#include "DownloaderTest.moc"
