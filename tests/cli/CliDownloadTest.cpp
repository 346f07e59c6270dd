// update --url with the tool's own downloader against a local server: a good script, and
// failures that leave the drawings as they were.

#include "cli/Commands.h"
#include "cli/QtScriptFetch.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"

#include "../support/LocalHttpServer.h"

#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using namespace tesseron;

namespace {

long Drawings(const std::filesystem::path& folder) {
    auto database = OpenDrawDatabase(folder);
    return static_cast<long>(ReadDrawings(*database, 18)->size());
}

}  // namespace

class CliDownloadTest : public QObject {
    Q_OBJECT
private slots:
    void updatesFromAnAddressOrReportsTheFailure() {
        testing::LocalHttpServer server;
        server.Serve("/kaijiang/ca649.sql",
                     "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(18, '2099001')\r\n"
                     "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='7' where cpid=18 and "
                     "LotIssue='2099001'\r\n");
        server.Serve("/kaijiang/page.sql", "<html><body>Welcome</body></html>\r\n");
        QTemporaryDir folder;
        const std::filesystem::path programFolder = folder.path().toStdString();
        const long before = Drawings(programFolder);

        const auto run = [&](const QString& path, std::string* out, std::string* err) {
            std::ostringstream outStream, errStream;
            const int status = cli::RunCli({"update", "--game", "18", "--url", (server.Base() + path).toStdString()},
                                           programFolder, outStream, errStream, cli::QtScriptFetch());
            *out = outStream.str();
            *err = errStream.str();
            return status;
        };
        std::string out, err;
        QCOMPARE(run("/kaijiang/missing.sql", &out, &err), 1);
        QVERIFY2(err.find("HTTP 404") != std::string::npos, err.c_str());
        QCOMPARE(run("/kaijiang/page.sql", &out, &err), 1);
        QCOMPARE(Drawings(programFolder), before);

        QCOMPARE(run("/kaijiang/ca649.sql", &out, &err), 0);
        QCOMPARE(QString::fromStdString(out),
                 QStringLiteral("drawings before %1, after 1, lines skipped 0\n").arg(before));
        QVERIFY(std::filesystem::exists(programFolder / "inc" / "ca649.sql"));
        QCOMPARE(Drawings(programFolder), 1L);
    }
};

QTEST_GUILESS_MAIN(CliDownloadTest)
#include "CliDownloadTest.moc"
