// update --url with the tool's own downloader against a local server: a good script,
// failures that leave the drawings as they were, hostile names and Ctrl+C.

#include "cli/Commands.h"
#include "cli/QtScriptFetch.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"

#include "../support/LocalHttpServer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

using namespace tesseron;

namespace {

// Game 18 is the game every served script writes to.
long Drawings(const std::filesystem::path& folder) {
    auto database = OpenDrawDatabase(folder);
    return static_cast<long>(ReadDrawings(*database, 18)->size());
}

}  // namespace

// What the program folder's inc/ holds: every file with its bytes.
std::map<std::string, std::string> IncFiles(const std::filesystem::path& folder) {
    // Keyed by file name, so two snapshots compare both the set of files and each file's exact
    // bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "inc")) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class CliDownloadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Downloads go to the system's temporary folder: a private one shows what is left there.
        QVERIFY(temporary_.isValid());
        // Set before any test runs, so every download this process makes lands in temporary_,
        // where Downloads() looks.
        qputenv("TMPDIR", temporary_.path().toUtf8());
    }

    void updatesFromAnAddressOrReportsTheFailure() {
        testing::LocalHttpServer server;
        // One INSERT and one UPDATE for the same label form one new drawing of game 18, so a good
        // update adds exactly 1.
        server.Serve("/kaijiang/ca649.sql",
                     "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '2099001')\r\n"
                     "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='7' where cpid=18 and "
                     "LotIssue='2099001'\r\n");
        // An HTML page where a script is expected; the update must fail and leave the drawings
        // unchanged.
        server.Serve("/kaijiang/page.sql", "<html><body>Welcome</body></html>\r\n");
        QTemporaryDir folder;
        const std::filesystem::path programFolder = folder.path().toStdString();
        const long before = Drawings(programFolder);

        // Runs update with the Qt downloader against one path of the server, leaves the output and
        // error texts in out and err, and returns the exit status.
        const auto run = [&](const QString& path, std::string* out, std::string* err) {
            std::ostringstream outStream, errStream;
            const int status = cli::RunCli({"update", "--game", "18", "--url", (server.Base() + path).toStdString()},
                                           programFolder, outStream, errStream, cli::QtScriptFetch());
            *out = outStream.str();
            *err = errStream.str();
            return status;
        };
        std::string out, err;
        // A path the server does not serve gives status 1, and the error text names the HTTP
        // status.
        QCOMPARE(run("/kaijiang/missing.sql", &out, &err), 1);
        QVERIFY2(err.find("HTTP 404") != std::string::npos, err.c_str());
        QCOMPARE(run("/kaijiang/page.sql", &out, &err), 1);
        QCOMPARE(Drawings(programFolder), before);

        // The update only adds, so the old count appears both as the total before and as the
        // number kept.
        QCOMPARE(run("/kaijiang/ca649.sql", &out, &err), 0);
        QCOMPARE(QString::fromStdString(out),
                 QStringLiteral("drawings before %1, after %2: added 1, corrected 0, unchanged 0, kept %1, removed 0; "
                                "lines skipped 0, drawings refused 0\n")
                     .arg(before)
                     .arg(before + 1));
        // The script is not left in inc/ under the name taken from the address.
        QVERIFY(!std::filesystem::exists(programFolder / "inc" / "ca649.sql"));
        QCOMPARE(Drawings(programFolder), before + 1);
        // The temporary download file is gone once the update ends.
        QVERIFY(Downloads().isEmpty());
    }

    // Whatever the address's last part names, the download never becomes a file of the program.
    void aDownloadIsNeverNamedAfterItsAddress() {
        testing::LocalHttpServer server(80);
        const QByteArray garbage = "not a drawing store, not a script\r\n";
        // Last parts that match the program's own file names in inc/, an encoded ../, a query
        // string ending in .sql, and a journal-style suffix; every path serves the same body.
        const char* const paths[] = {"/x/scute.dll",         "/x/fangan.dll",
                                     "/x/7-20-6-5.dat",      "/x/..%2Fscute.dll",
                                     "/x/scute.dll?x=1.sql", "/x/res.dll",
                                     "/x/scute.dll-journal", "/x/new.sql"};
        for (const char* path : paths) server.Serve(path, garbage);
        QTemporaryDir folder;
        const std::filesystem::path programFolder = folder.path().toStdString();
        (void)Drawings(programFolder);  // the stores as a first run makes them
        std::filesystem::create_directories(programFolder / "inc");
        // Program files with known bytes are placed in inc/, so any overwrite by a download shows
        // up in the comparison.
        for (const char* name : {"fangan.dll", "7-20-6-5.dat", "res.dll"}) {
            std::ofstream(programFolder / "inc" / name, std::ios::binary) << "program file " << name;
        }
        const auto filesBefore = IncFiles(programFolder);
        const long before = Drawings(programFolder);
        for (const char* path : paths) {
            std::ostringstream out, err;
            const int status = cli::RunCli({"update", "--game", "18", "--url", (server.Base() + path).toStdString()},
                                           programFolder, out, err, cli::QtScriptFetch());
            // The body is not a script, so every path must fail and leave inc/ and the drawings
            // exactly as before.
            QVERIFY2(status == 1, qPrintable(QString(path) + ": " + QString::fromStdString(err.str())));
            QCOMPARE(IncFiles(programFolder), filesBefore);
            QCOMPARE(Drawings(programFolder), before);
        }
        QVERIFY(Downloads().isEmpty());
    }

    void aBodyShorterThanItsLengthIsAFailedDownload() {
        testing::LocalHttpServer server;
        QByteArray script;
        // 200 drawings make a body long enough that a third of it ends in the middle of the
        // script.
        for (int i = 0; i < 200; ++i) {
            const QByteArray label = QByteArray::number(2099000 + i);
            script += "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '" + label +
                      "')\r\nUPDATE FL_Issue SET result='01 02 03 04 05 06', result2='' where cpid=18 and LotIssue='" +
                      label + "'\r\n";
        }
        // Only the first third of the body is sent, while the length given last is that of the
        // whole script.
        server.Serve("/kaijiang/ca649.sql", {200, script.left(script.size() / 3), {}, false, script.size()});
        QTemporaryDir folder;
        const std::filesystem::path programFolder = folder.path().toStdString();
        const long before = Drawings(programFolder);
        std::ostringstream out, err;
        // Even with --replace, a download cut short must leave the drawing count unchanged.
        QCOMPARE(cli::RunCli({"update", "--game", "18", "--replace", "--url",
                              (server.Base() + "/kaijiang/ca649.sql").toStdString()},
                             programFolder, out, err, cli::QtScriptFetch()),
                 1);
        // Qt reports the early close itself; the downloader also compares the length it got.
        QVERIFY2(err.str().find("the download failed") != std::string::npos, err.str().c_str());
        QCOMPARE(Drawings(programFolder), before);
    }

    // Ctrl+C while a slow server holds the download: the tool says so and ends at once,
    // leaving the drawings and the folders as they were.
    void ctrlCCancelsAnUpdateCleanly() {
        testing::LocalHttpServer server;
        // The body is never a valid script; the test relies only on the download still being open
        // when the signal arrives.
        server.Serve("/kaijiang/ca649.sql", {200, QByteArray(4000, 'x'), {}, true, -1});
        QTemporaryDir folder;
        const std::filesystem::path programFolder = folder.path().toStdString();
        const long before = Drawings(programFolder);
        const auto filesBefore = IncFiles(programFolder);
        // The tool runs as its own process so that SIGINT reaches it and not the test. Its TMPDIR
        // points at temporary_, so Downloads() can see what it leaves.
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary_.path());
        tool.setProcessEnvironment(environment);
        tool.start(TESSERON_CLI_PATH, {"--folder", folder.path(), "update", "--game", "18", "--url",
                                       server.Base() + "/kaijiang/ca649.sql"});
        QVERIFY(tool.waitForStarted());
        // Waiting until the server has taken one request makes sure the download is under way
        // before the signal is sent.
        QTRY_VERIFY_WITH_TIMEOUT(server.RequestsServed() == 1, 20000);
        ::kill(static_cast<pid_t>(tool.processId()), SIGINT);
        QTRY_VERIFY_WITH_TIMEOUT(tool.state() == QProcess::NotRunning, 10000);
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        // 130 is 128 plus SIGINT's number 2, the usual exit code after Ctrl+C. A normal exit shows
        // the tool handled the signal rather than being killed by it.
        QCOMPARE(tool.exitCode(), 130);
        QVERIFY2(tool.readAllStandardError().contains("cancelled; the drawings were not changed"), "no message");
        QCOMPARE(Drawings(programFolder), before);
        QCOMPARE(IncFiles(programFolder), filesBefore);
        QVERIFY(Downloads().isEmpty());
    }

private:
    // What downloads left in the temporary folder (the test's own folders live there too).
    QStringList Downloads() const {
        // Only files with the download prefix count, hidden ones included, so the test's own
        // folders in the same place are ignored.
        return QDir(temporary_.path()).entryList({"tesseron-download-*"}, QDir::Files | QDir::Hidden);
    }

    // It lives as long as the test object, so the TMPDIR set in initTestCase stays valid for every
    // slot.
    QTemporaryDir temporary_;
};

QTEST_GUILESS_MAIN(CliDownloadTest)
#include "CliDownloadTest.moc"
