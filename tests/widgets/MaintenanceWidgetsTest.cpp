// The backup and restore commands and the update dialog, driven as a user drives them, over a
// temporary program folder and a local HTTP server.

#include "app/widgets/AppContext.h"
#include "app/widgets/DrawDatabaseConnection.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "maintenance/core/DrawDatabaseBackup.h"
#include "maintenance/net/QtDownloader.h"
#include "maintenance/widgets/DrawingsBackup.h"
#include "maintenance/widgets/UpdateDialog.h"

#include "../support/LocalHttpServer.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <filesystem>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Opens the store in the given folder on its own, apart from any connection a test holds, and
// counts one game's drawings. It returns -1 when the store cannot be opened, so a missing store is
// told apart from a game with no drawings, which gives 0.
long StoredDrawings(const std::filesystem::path& folder, std::int32_t cpid) {
    auto database = OpenDrawDatabase(folder);
    return database ? static_cast<long>(ReadDrawings(*database, cpid)->size()) : -1;
}

// Counts through a connection the test already holds rather than a fresh one. After a restore this
// shows what that very connection now reads. It returns -1 when the connection holds no database.
long DrawingsThrough(DrawDatabaseConnection& connection, std::int32_t cpid) {
    const Database* database = connection.Get();
    return database != nullptr ? static_cast<long>(ReadDrawings(*database, cpid)->size()) : -1;
}

// Builds the text of an update script: for each drawing, one INSERT of the game and a label, then
// one UPDATE that fills in its results, each line ending in CRLF. Labels count up from 2030000 on
// every call, so ScriptOf(12, 2) gives four lines for labels 2030000 and 2030001. ScriptOf(12, 10)
// therefore holds the first 10 drawings of ScriptOf(12, 30), and the update test relies on that
// for its case where the server lacks 20 drawings.
QByteArray ScriptOf(int cpid, int drawings) {
    QByteArray text;
    for (int i = 0; i < drawings; ++i) {
        const QByteArray label = QByteArray::number(2030000 + i);
        const QByteArray game = QByteArray::number(cpid);
        text += "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(" + game + ", '" + label + "')\r\n";
        text += "UPDATE FL_Issue SET result='01 02 03 04 05 06', result2='7' where cpid=" + game + " and LotIssue='" +
                label + "'\r\n";
    }
    return text;
}

// Holds what one run of the update dialog left behind: the prompts it showed, how often
// DrawingsReplaced fired, and the final text of the progress label.
struct UpdateRun {
    std::vector<ScriptedPrompts::Shown> messages;
    std::vector<ScriptedPrompts::Shown> questions;
    int replaced = 0;
    QString progressText;
};

}  // namespace

class MaintenanceWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    // Each file dialog takes the next entry of prompts.files, and an empty string stands for
    // Cancel. Each question takes the next entry of prompts.answers.
    void backupWritesTheFileOrSaysWhyNot() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        prompts.files = {QString(), folder.FilePath("saved.bak"), folder.FilePath("no-folder/saved.bak")};

        BackupDrawings(context, nullptr);  // cancelled: nothing at all
        QVERIFY(prompts.messages.empty());
        QCOMPARE(prompts.filters, QStringList{"Back files(*.bak)|*.bak"});

        // The second call writes saved.bak. CheckDrawDatabaseFile then confirms that the written
        // file is a readable store, not merely a file that exists.
        BackupDrawings(context, nullptr);
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].text, context.localization.Text("message17"));
        QVERIFY(prompts.messages[0].icon == Prompts::Icon::Information);
        QVERIFY(CheckDrawDatabaseFile(folder.Path() / "saved.bak").has_value());

        // The third name points into a folder that does not exist. The failure is reported as a
        // warning that names the full path.
        BackupDrawings(context, nullptr);
        QCOMPARE(prompts.messages.size(), std::size_t{2});
        QVERIFY(prompts.messages[1].text.contains(folder.FilePath("no-folder/saved.bak")));
        QVERIFY(prompts.messages[1].icon == Prompts::Icon::Warning);

        // A name typed without ".bak" gets it, so the restore dialog lists the file; an
        // existing backup is replaced only after the overwrite question.
        prompts.files = {folder.FilePath("monday"), folder.FilePath("saved")};
        // Only one answer is scripted. "monday" has no file yet, so it asks nothing. "saved"
        // becomes saved.bak, which the second call wrote, so the single No goes to the overwrite
        // question.
        prompts.answers = {false};
        BackupDrawings(context, nullptr);
        QCOMPARE(prompts.messages.size(), std::size_t{3});
        QVERIFY(CheckDrawDatabaseFile(folder.Path() / "monday.bak").has_value());
        QVERIFY(!std::filesystem::exists(folder.Path() / "monday"));
        BackupDrawings(context, nullptr);
        QCOMPARE(prompts.questions.size(), std::size_t{1});
        QVERIFY(prompts.questions[0].text.contains(folder.FilePath("saved.bak")));
        QCOMPARE(prompts.messages.size(), std::size_t{3});  // No: nothing written, nothing said
    }

    void restoreChecksTheFileAndReopensEveryConnection() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        DrawDatabaseConnection window(context, nullptr);
        // The count is taken through the window's own connection before anything changes, so the
        // final check can compare against it.
        const long before = DrawingsThrough(window, 18);
        // The backup is made before the delete, so old.bak still holds game 18's drawings.
        QVERIFY(BackupDrawDatabase(folder.Path(), folder.Path() / "old.bak").has_value());
        // The delete runs through the window's connection. A later count of 0 then proves the
        // window reads the live file.
        QVERIFY(window.Get()->Execute("DELETE FROM FL_Issue WHERE cpid = 18").has_value());
        // This file has the backup extension but is not a database, so the file check has to look
        // at the content, not the name.
        folder.WriteFile("notes.bak", "not a database\r\n");

        // A cancelled dialog ends the command before the question.
        prompts.files = {QString()};
        QVERIFY(!RestoreDrawings(context, nullptr));
        QVERIFY(prompts.questions.empty());

        // The dialog offers backups and every file.
        QCOMPARE(prompts.filters.back(), "Back files(*.bak)|*.bak|" + context.localization.Text("allfiles") + "(*)|*");

        // No at the question, which names the file: nothing happens.
        prompts.files = {folder.FilePath("old.bak")};
        prompts.answers = {false};
        QVERIFY(!RestoreDrawings(context, nullptr));
        QCOMPARE(prompts.questions.size(), std::size_t{1});
        QCOMPARE(prompts.questions[0].text, context.localization.Text("message18").arg(folder.FilePath("old.bak")));
        QCOMPARE(DrawingsThrough(window, 18), 0L);

        // A wrong file is refused by name before any question.
        prompts.files = {folder.FilePath("notes.bak")};
        QVERIFY(!RestoreDrawings(context, nullptr));
        // The question count is still 1, so the content check runs and refuses the file before the
        // overwrite question is asked.
        QCOMPARE(prompts.questions.size(), std::size_t{1});
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].text,
                 context.localization.Text("msgrestorenotdb").arg(folder.FilePath("notes.bak")));
        QCOMPARE(DrawingsThrough(window, 18), 0L);

        // The backup comes back, and the window's connection reads the restored file.
        prompts.files = {folder.FilePath("old.bak")};
        prompts.answers = {true};
        QVERIFY(RestoreDrawings(context, nullptr));
        QCOMPARE(prompts.messages.back().text, context.localization.Text("message19"));
        QVERIFY(prompts.messages.back().icon == Prompts::Icon::Information);
        // The same connection object now counts the drawings it had before the delete. That shows
        // it was reopened on the restored file and did not keep the old handle.
        QCOMPARE(DrawingsThrough(window, 18), before);
    }

    void theDialogHasItsControlsAndTranslatedTitle() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        UpdateDialog dialog(context, nullptr);
        QCOMPARE(dialog.objectName(), QString("frmdown"));
        QCOMPARE(dialog.windowTitle(), context.localization.Text("frmdown"));  // translated, spelled right
        QVERIFY(dialog.isModal());
        // Each control is found by object name. QVERIFY2 prints the name that was missing.
        for (const char* name : {"DL", "lblProg", "Image1", "CmdBegin", "cmdCancel", "Cmdclose"}) {
            QVERIFY2(dialog.findChild<QWidget*>(name) != nullptr, name);
        }
        // Before a run only Begin can be pressed. Cancel is enabled once a download is under way,
        // which the cancel case below waits for.
        QVERIFY(dialog.findChild<QPushButton*>("CmdBegin")->isEnabled());
        QVERIFY(!dialog.findChild<QPushButton*>("cmdCancel")->isEnabled());
        QCOMPARE(dialog.findChild<QPushButton*>("CmdBegin")->text(), context.localization.Text("CmdBegin"));
    }

    void anUpdateAppliesTheScriptOrLeavesTheDrawings() {
        ProgramFolderFixture folder;
        LocalHttpServer server;
        // Game 12's script holds 30 drawings and one line that is not a statement. That line is
        // the single "skipped" in the first run's counts.
        server.Serve("/kaijiang/taiwanweili.sql", ScriptOf(12, 30) + "garbage\r\n");
        server.Serve("/kaijiang/zq3.sql", QByteArray());
        // This path is served in the form that the cancel case below describes as a stalling body.
        server.Serve("/kaijiang/ca649.sql", {200, ScriptOf(18, 5), {}, true, -1});
        // update.ini is pointed at the local server, so each run fetches its script from there.
        folder.WriteFile("update.ini", "[update]\r\nserver=" + server.Base().toUtf8() + "\r\n");
        // Game 18's count is taken before any update. The cancelled run must leave exactly this
        // number.
        const long ca649 = StoredDrawings(folder.Path(), 18);

        // Each run builds new prompts, a new context and a new dialog, so messages and questions
        // start empty each time. Only the store on disk carries over from one run to the next.
        const auto run = [&](std::int32_t cpid, bool cancel, std::deque<bool> answers = {}) -> UpdateRun {
            ScriptedPrompts prompts;
            prompts.answers = std::move(answers);
            RecordingDesktop desktop;
            AppContext context(folder.Path(), prompts, desktop);
            context.currentGame.cpid = cpid;
            context.currentGame.from = 49;
            context.currentGame.match = 6;
            auto downloader = std::make_unique<QtDownloader>();
            downloader->SetStallTimeout(5000);
            UpdateDialog dialog(context, nullptr, std::move(downloader));
            UpdateRun result;
            QObject::connect(&dialog, &UpdateDialog::DrawingsReplaced, [&] { ++result.replaced; });
            // The spy is made before the click so that a fast finish is not missed. The check at
            // the end only waits when nothing has been recorded yet.
            QSignalSpy finished(&dialog, &QDialog::finished);
            dialog.show();
            // The request count is read before the click, so the wait below notices this run's own
            // request and not an earlier one.
            const int served = server.RequestsServed();
            QTest::mouseClick(dialog.findChild<QPushButton*>("CmdBegin"), Qt::LeftButton);
            if (cancel) {
                // Cancel once the server has answered and the body stalls.
                if (!QTest::qWaitFor([&] { return server.RequestsServed() > served; }, 5000))
                    qWarning("no request came");
                auto* cancelButton = dialog.findChild<QPushButton*>("cmdCancel");
                if (!QTest::qWaitFor([&] { return cancelButton->isEnabled(); }, 5000)) qWarning("cancel not enabled");
                QTest::mouseClick(cancelButton, Qt::LeftButton);
            }
            // QSignalSpy::wait waits for a new emission, so it is skipped when the dialog has
            // already finished, which would otherwise cost the full 20000 ms.
            if (finished.isEmpty()) finished.wait(20000);
            result.messages = prompts.messages;
            result.questions = prompts.questions;
            result.progressText = dialog.findChild<QLabel*>("lblProg")->text();
            return result;
        };
        // A separate Localization is loaded from the folder's language table. It builds the
        // expected texts independently of each run's context.
        const Localization text(LanguageTable::Load(folder.Path()));
        // Builds the expected summary: message39, then a line break, then msgupdatecounts filled
        // with the eight counts in this order and a final 0.
        const auto counts = [&](long before, long after, long added, long corrected, long unchanged, long kept,
                                long removed, long skipped) {
            return text.Text("message39") + "\n" +
                   text.Text("msgupdatecounts")
                       .arg(before)
                       .arg(after)
                       .arg(added)
                       .arg(corrected)
                       .arg(unchanged)
                       .arg(kept)
                       .arg(removed)
                       .arg(skipped)
                       .arg(0);
        };

        // The store starts with no drawings for game 12: 0 before, 30 after, 30 added, and 1
        // skipped for the garbage line.
        UpdateRun good = run(12, false);
        QCOMPARE(good.replaced, 1);
        QCOMPARE(good.progressText, QString("100%"));
        QVERIFY(good.questions.empty());
        QCOMPARE(good.messages.size(), std::size_t{1});
        QCOMPARE(good.messages[0].text, counts(0, 30, 30, 0, 0, 0, 0, 1));
        QCOMPARE(StoredDrawings(folder.Path(), 12), 30L);
        // Nothing of the download stays in the program folder; the store before it does.
        QCOMPARE(QDir(folder.FilePath("inc")).entryList({"*.sql"}, QDir::Files), QStringList());
        QVERIFY(QFile::exists(folder.FilePath("inc/scute.dll.before-update")));

        // The server now lacks 20 of them: the user is asked, and No keeps them.
        server.Serve("/kaijiang/taiwanweili.sql", ScriptOf(12, 10));
        UpdateRun kept = run(12, false, {false});
        QCOMPARE(kept.questions.size(), std::size_t{1});
        QCOMPARE(kept.questions[0].text, text.Text("msgupdatereplace").arg(20));
        QCOMPARE(kept.messages[0].text, counts(30, 30, 0, 0, 10, 20, 0, 0));
        QCOMPARE(kept.replaced, 0);
        QCOMPARE(StoredDrawings(folder.Path(), 12), 30L);
        UpdateRun replaced = run(12, false, {true});
        // With Yes the 20 are removed, going from 30 to 10, and DrawingsReplaced fires once. With
        // No above they are counted as kept and the signal does not fire.
        QCOMPARE(replaced.messages[0].text, counts(30, 10, 0, 0, 10, 0, 20, 0));
        QCOMPARE(replaced.replaced, 1);
        QCOMPARE(StoredDrawings(folder.Path(), 12), 10L);

        UpdateRun empty = run(3, false);  // game 3 fetches zq3.sql, which holds nothing
        QCOMPARE(empty.replaced, 0);
        QCOMPARE(empty.messages.size(), std::size_t{1});
        QCOMPARE(empty.messages[0].text, text.Text("msgupdatenoscript").arg("zq3.sql"));

        // The expected message carries status 404, the answer for a path the server was never told
        // to serve.
        UpdateRun missing = run(5, false);  // usa365.sql is not on the server
        QCOMPARE(missing.replaced, 0);
        QCOMPARE(missing.messages.size(), std::size_t{1});
        QCOMPARE(missing.messages[0].text, text.Text("message40") + "\n" + text.Text("msgdownhttp").arg(404));

        UpdateRun cancelled = run(18, true);  // the server stalls; the user cancels
        QCOMPARE(cancelled.replaced, 0);
        QCOMPARE(cancelled.messages.size(), std::size_t{1});
        QCOMPARE(cancelled.messages[0].text, text.Text("message40") + "\n" + text.Text("msgdowncancelled"));
        QCOMPARE(StoredDrawings(folder.Path(), 18), ca649);
        // A cancelled download leaves no partial script in the program folder.
        QVERIFY(!QFile::exists(folder.FilePath("inc/ca649.sql")));
    }
};

QTEST_MAIN(MaintenanceWidgetsTest)
#include "MaintenanceWidgetsTest.moc"
