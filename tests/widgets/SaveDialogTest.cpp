// The save and open dialogs' own logic around the platform dialog: the filter's extension
// added to a bare name, the overwrite question asked for the name really written, and the
// folder remembered per kind of file.

#include "app/widgets/AppContext.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/RecentFolders.h"
#include "app/widgets/SaveDialog.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

namespace {
// Each filter stands for its own kind of file, so the folder each dialog remembers can be told
// apart in dialogsStartInTheFolderLastUsedForTheirKind.
const QString kTickets = QStringLiteral("txt files(*.txt)|*.txt");
const QString kSchemes = QStringLiteral("save files(*.jzy)|*.jzy");
const QString kBackups = QStringLiteral("backup files(*.bak)|*.bak");
}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Rows trace the edge cases: "/d/scheme1." gets "scheme1.jzy", not a doubled dot; a dot only
    // in the folder "v1.2" still leaves "list" bare; a name that starts with a dot, ".list",
    // counts as bare; any existing extension is kept, even one of another kind; and "*.*" gives no
    // extension to add.
    void addsTheFiltersExtensionToABareName_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("scheme") << kSchemes << "/d/scheme1"
                                << "/d/scheme1.jzy";
        QTest::newRow("tickets") << kTickets << "/d/week 12"
                                 << "/d/week 12.txt";
        QTest::newRow("backup") << kBackups << "/d/before update"
                                << "/d/before update.bak";
        QTest::newRow("trailing dot") << kSchemes << "/d/scheme1."
                                      << "/d/scheme1.jzy";
        QTest::newRow("own extension kept") << kSchemes << "/d/scheme1.jzy"
                                            << "/d/scheme1.jzy";
        QTest::newRow("other extension kept") << kTickets << "/d/list.csv"
                                              << "/d/list.csv";
        QTest::newRow("dot in folder only") << kTickets << "/d/v1.2/list"
                                            << "/d/v1.2/list.txt";
        QTest::newRow("hidden name") << kTickets << "/d/.list"
                                     << "/d/.list.txt";
        QTest::newRow("filter without extension") << "all files(*.*)|*.*"
                                                  << "/d/list"
                                                  << "/d/list";
    }
    void addsTheFiltersExtensionToABareName() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QCOMPARE(WithFilterExtension(typed, filter), written);
    }

    // The same bare name is queued twice, once for each SaveLines call.
    void savedFileGetsTheExtensionAndTheOverwriteQuestionNamesIt() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        const QString bare = folder.FilePath("tickets");
        prompts.files = {bare, bare};
        SaveLines(context, nullptr, kTickets, {"(1) 01 02 03 04 05 06"});
        // Lines are written ending in "\r\n", and only under the name with the added extension.
        QCOMPARE(folder.ReadFile("tickets.txt"), QByteArray("(1) 01 02 03 04 05 06\r\n"));
        QVERIFY(!QFile::exists(bare));
        // No question on the first save, since "tickets.txt" did not exist yet.
        QVERIFY(prompts.questions.empty());

        // The same bare name again now meets the file written before: the question names it.
        prompts.answers = {false};
        SaveLines(context, nullptr, kTickets, {"(1) 07 08 09 10 11 12"});
        QCOMPARE(prompts.questions.size(), std::size_t{1});
        // The question must name the file that would really be overwritten, the bare name plus
        // ".txt", not the name as it was typed.
        QVERIFY(prompts.questions.front().text.startsWith(bare + ".txt "));
        QCOMPARE(folder.ReadFile("tickets.txt"), QByteArray("(1) 01 02 03 04 05 06\r\n"));
    }

    void dialogsStartInTheFolderLastUsedForTheirKind() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        QDir(folder.FilePath(".")).mkpath("schemes");
        QDir(folder.FilePath(".")).mkpath("tickets");
        const QString schemes = QDir::cleanPath(folder.FilePath("schemes"));
        const QString tickets = QDir::cleanPath(folder.FilePath("tickets"));

        // Six answers for six dialogs; the four empty ones act as cancelled dialogs.
        prompts.files = {schemes + "/a", tickets + "/b.txt", "", "", "", ""};
        QVERIFY(!ChooseFileToSave(context, nullptr, kSchemes).isEmpty());  // first: anywhere
        QVERIFY(!ChooseFileToOpen(context, nullptr, kTickets).isEmpty());  // first ticket file
        QVERIFY(ChooseFileToOpen(context, nullptr, kSchemes).isEmpty());   // cancelled: no change
        QVERIFY(ChooseFileToSave(context, nullptr, kSchemes).isEmpty());
        QVERIFY(ChooseFileToSave(context, nullptr, kTickets).isEmpty());
        QVERIFY(ChooseFileToSave(context, nullptr, kBackups).isEmpty());
        // Trace: the first save and first open start nowhere; the scheme save chose "schemes", so
        // the later scheme dialogs start there, and the cancelled open did not change that; the
        // ticket save starts where the ticket open chose a file, so open and save share a folder
        // per kind; backups were never chosen, so they start nowhere.
        QCOMPARE(prompts.startFolders, (QStringList{"", "", schemes, schemes, tickets, ""}));
    }
};

QTEST_MAIN(SaveDialogTest)
#include "SaveDialogTest.moc"
