// Importing a drawing file as a data site publishes it, through the analysis window's Import:
// the preview shows what was detected, the user changes an option, the import reports, and the
// change is remembered for the game.

#include "analysis/core/PublishedLayoutChoices.h"
#include "analysis/widgets/AnalysisWindow.h"
#include "analysis/widgets/PublishedImportDialog.h"
#include "analysis/widgets/PublishedPreviewModel.h"
#include "app/widgets/AppContext.h"
#include "data/core/DrawDatabase.h"

#include "AccessibleNameCheck.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <optional>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Labels queries this cpid, so only drawings imported for the current game are counted.
constexpr std::int32_t kEmptyGame = 7;  // Taiwan Lotto 6/49: no shipped drawings

// Day first with dots, but no day above 12: the file cannot tell the order by itself.
constexpr const char* kGermanStyle =
    "Ziehung;Tag;Datum;Lottozahlen;Superzahl\r\n"
    "1201;Mi;01.05.2024;3 11 12 14 41 43;7\r\n"
    "1202;Sa;04.05.2024;1 2 3 4 5 6;0\r\n"
    "1203;Mi;08.05.2024;1 2 3 4 5;9\r\n"
    "1204;Sa;11.05.2024;21 22 23 24 25 26;5\r\n"
    "1204;Sa;11.05.2024;21 22 23 24 25 26;5\r\n";

// Creates the drawing database in the fixture folder and stops the whole run with qFatal when that
// fails. It then builds the context on the same folder with kEmptyGame as the current game, then
// shows the analysis window.
struct ImportRun {
    ImportRun() {
        auto opened = OpenDrawDatabase(folder.Path());
        if (!opened) qFatal("cannot create the drawing database: %s", opened.error().message.c_str());
        store.emplace(std::move(*opened));
        context.emplace(folder.Path(), prompts, desktop);
        context->currentGame = CurrentGame{kEmptyGame, "", 49, 6, 1};
        window.emplace(*context);
        window->show();
    }

    // Import clicked with a chosen file: the dialog the window opened.
    PublishedImportDialog* Open(const QString& name, const QByteArray& content) {
        folder.WriteFile(name, content);
        prompts.files = {folder.FilePath(name)};
        window->findChild<QAction*>("daoru")->trigger();
        return window->findChild<PublishedImportDialog*>();
    }
    // Issue labels stored for kEmptyGame, in the order of the lotissue column.
    QStringList Labels() const {
        QStringList labels;
        auto rows =
            store->Query("SELECT lotissue FROM FL_Issue WHERE cpid = ? ORDER BY lotissue", {std::int64_t{kEmptyGame}});
        for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext())
            labels << QString::fromStdString(rows->Text("lotissue"));
        return labels;
    }
    QString Text(const char* key) const { return context->localization.Text(key); }

    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    // Held in optionals so the constructor can build them after the folder and prompts exist.
    // Destruction runs in reverse declaration order: the window goes before the context and the
    // store, and the folder goes last.
    std::optional<Database> store;
    std::optional<AppContext> context;
    std::optional<AnalysisWindow> window;
};

// Typed findChild by object name; nullptr when no child of that type has the name.
template <typename Control>
Control* In(QWidget* dialog, const char* name) {
    return dialog->findChild<Control*>(QString::fromLatin1(name));
}

}  // namespace

class PublishedImportDialogTest : public QObject {
    Q_OBJECT
private slots:
    void previewsChangesAnOptionImportsAndRemembers() {
        ImportRun run;
        QSignalSpy changed(&*run.window, &AnalysisWindow::DrawingsChanged);
        PublishedImportDialog* dialog = run.Open("lotto.csv", kGermanStyle);
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        QVERIFY(run.prompts.filters.back().contains("*.csv"));
        QCOMPARE(dialog->windowTitle(), run.Text("frmimport"));
        QVERIFY2(UnnamedControls(dialog).isEmpty(), qPrintable(UnnamedControls(dialog).join(", ")));

        // Detected: semicolon, a header, the date in the third column, the order unknown.
        QCOMPARE(In<QComboBox>(dialog, "CboImportSeparator")->currentText(), run.Text("importseparatorsemicolon"));
        QVERIFY(In<QCheckBox>(dialog, "ChkImportHeader")->isChecked());
        QCOMPARE(In<QSpinBox>(dialog, "TxtImportDateColumn")->value(), 3);
        QCOMPARE(In<QComboBox>(dialog, "CboImportDateOrder")->currentText(), run.Text("importorderunknown"));
        QCOMPARE(In<QLabel>(dialog, "LblImportProblem")->text(), run.Text("importneedorder"));
        QVERIFY(!In<QPushButton>(dialog, "CmdImportRun")->isEnabled());
        PublishedPreviewModel* preview = dialog->Preview();
        // Six rows: the header and all five data lines, the repeated one included.
        QCOMPARE(preview->rowCount(), 6);
        QCOMPARE(preview->index(0, PublishedPreviewModel::ReadAsColumn).data().toString(),
                 run.Text("importreadheader"));
        QCOMPARE(preview->index(1, PublishedPreviewModel::ReadAsColumn).data().toString(),
                 run.Text("importreadneedorder"));
        // Main numbers are shown two digits wide, so 3 reads 03.
        QCOMPARE(preview->index(1, PublishedPreviewModel::MainColumn).data().toString(), QString("03 11 12 14 41 43"));
        QCOMPARE(preview->index(1, PublishedPreviewModel::DateColumn).data().toString(), QString());

        // The user says day first (Refresh sets the boxes with their signals blocked, so a change
        // here is the user's): the preview reads the lines as they will be stored.
        QComboBox* order = In<QComboBox>(dialog, "CboImportDateOrder");
        // Index 2 is day first; the choice is written into Layout at once and enables Run.
        order->setCurrentIndex(2);
        QCOMPARE(dialog->Layout().dateOrder, DateOrder::DayMonthYear);
        QVERIFY(In<QPushButton>(dialog, "CmdImportRun")->isEnabled());
        QCOMPARE(preview->index(1, PublishedPreviewModel::DateColumn).data().toString(), QString("2024-05-01"));
        QCOMPARE(preview->index(1, PublishedPreviewModel::MainColumn).data().toString(), QString("03 11 12 14 41 43"));
        QCOMPARE(preview->index(1, PublishedPreviewModel::BonusColumn).data().toString(), QString("07"));
        // Preview row 3 is the line with five main numbers, and row 5 is the repeated line.
        QCOMPARE(preview->index(3, PublishedPreviewModel::ReadAsColumn).data().toString(),
                 run.Text("importrefusedfew").arg(7));
        QCOMPARE(preview->index(5, PublishedPreviewModel::ReadAsColumn).data().toString(),
                 run.Text("importreadskipped"));

        QTest::mouseClick(In<QPushButton>(dialog, "CmdImportRun"), Qt::LeftButton);
        QVERIFY(run.prompts.messages.back().text.contains(run.Text("msgpublishedreport").arg(3).arg(1).arg(1)));
        QVERIFY(run.prompts.messages.back().text.contains(
            run.Text("msgimportrefusedline").arg(4).arg(run.Text("importrefusedfew").arg(7))));
        // 1, 4 and 11 May 2024.
        QCOMPARE(run.Labels(), QStringList({"45413", "45416", "45423"}));
        // DrawingsChanged is emitted once for the whole import.
        QCOMPARE(changed.count(), 1);
        // The dialog leaves the window's children only after events are processed, hence the
        // polling wait.
        QTRY_VERIFY(run.window->findChild<PublishedImportDialog*>() == nullptr);

        // The next file of the game starts from the user's choice; Cancel stores nothing.
        dialog = run.Open("next.csv", "Datum;Zahlen;SZ\n02.06.2024;1 2 3 4 5 6;1\n");
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->Layout().dateOrder, DateOrder::DayMonthYear);
        QCOMPARE(dialog->Layout().dateColumn, 0);
        QTest::mouseClick(In<QPushButton>(dialog, "CmdImportCancel"), Qt::LeftButton);
        QCOMPARE(run.Labels().size(), 3);
        QCOMPARE(changed.count(), 1);
        // "Detect again" forgets the choice for this file.
        QTRY_VERIFY(run.window->findChild<PublishedImportDialog*>() == nullptr);
        dialog = run.Open("again.csv", kGermanStyle);
        // Detect again returns the order to unknown, although the game remembers day first.
        QTest::mouseClick(In<QPushButton>(dialog, "CmdImportDetect"), Qt::LeftButton);
        QCOMPARE(dialog->Layout().dateOrder, DateOrder::Unknown);
        dialog->reject();
    }

    // A line in the program's own drawing format is imported at once with no dialog, and its label
    // is kept as written.
    void ownDrawingTextKeepsItsImport() {
        ImportRun run;
        run.folder.WriteFile("own.txt", "2008001 01 02 03 04 05 06-07\n");
        run.prompts.files = {run.folder.FilePath("own.txt")};
        run.window->findChild<QAction*>("daoru")->trigger();
        QVERIFY(run.window->findChild<PublishedImportDialog*>() == nullptr);
        QVERIFY(run.prompts.messages.back().text.startsWith(run.Text("message35")));
        QCOMPARE(run.Labels(), QStringList({"2008001"}));
    }

    // The comma file is detected as month first. Forcing semicolon leaves each line as one column,
    // so no date column is found and Run stays disabled.
    void changingTheSeparatorDetectsTheRestAgain() {
        ImportRun run;
        PublishedImportDialog* dialog =
            run.Open("us.csv", "Draw Date,Winning Numbers,Multiplier\n05/25/2024,11 21 27 36 42 24,3\n");
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->Layout().dateOrder, DateOrder::MonthDayYear);
        QComboBox* separator = In<QComboBox>(dialog, "CboImportSeparator");
        separator->setCurrentIndex(1);
        QCOMPARE(dialog->Layout().separator, ';');
        QCOMPARE(In<QLabel>(dialog, "LblImportProblem")->text(), run.Text("importnodatecolumn"));
        QVERIFY(!In<QPushButton>(dialog, "CmdImportRun")->isEnabled());
        dialog->reject();
    }
};

QTEST_MAIN(PublishedImportDialogTest)
#include "PublishedImportDialogTest.moc"
