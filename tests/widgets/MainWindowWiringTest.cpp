// The pad, the drawing panels and the saved state driven through the real main window.

#include "analysis/widgets/AnalysisWindow.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/ControlArray.h"
#include "combos/core/WheelTable.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/NumberPad.h"
#include "combos/widgets/WheelMakerDialog.h"
#include "combos/widgets/WheelRepairDialog.h"
#include "combos/widgets/WheelResultPanel.h"
#include "combos/widgets/WheelTab.h"
#include "data/core/DrawCursor.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawLabel.h"
#include "data/core/DrawRecord.h"
#include "data/core/StateStore.h"
#include "gui/MainWindow.h"
#include "gui/ProgramStart.h"
#include "maintenance/widgets/UpdateDialog.h"
#include "print/widgets/PrintDialog.h"
#include "print/widgets/SheetPrintDialog.h"
#include "shared/widgets/CoverageWindow.h"
#include "smart/widgets/MediaPredictionTab.h"
#include "smart/widgets/PrizeCheckTab.h"
#include "smart/widgets/SmartPickTab.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Adds lookups by object name to RunningProgram. For names shared by a control array, such as
// Check1, the index counts from 0; Box takes the pad number counted from 1.
struct Program : RunningProgram {
    using RunningProgram::RunningProgram;
    QString Text(const char* name, int index = -1) const {
        // A negative index means the name belongs to a single control; any other index picks one
        // member of the array.
        if (index < 0) return Child<QLineEdit>(name)->text();
        return ChildAt<QLineEdit>(name, index)->text();
    }
    QCheckBox* Box(int number) const { return ChildAt<QCheckBox>("Check1", number - 1); }
    void Click(const char* name) const { Child<QPushButton>(name)->click(); }
    MainWindow& Main() const { return *windows.mainWindow; }
    void Trigger(const char* name) const { Child<QAction>(name)->trigger(); }
    // The pad's ticked numbers, as its Text2 lists them.
    QStringList Ticked() const {
        QStringList numbers;
        // Scans boxes 1 to 80 and skips any that do not exist, so it works for every pad size up
        // to 80. Numbers come without leading zeros, for example 3 rather than 03.
        for (int number = 1; number <= 80; ++number) {
            QCheckBox* box = ChildAt<QCheckBox>("Check1", number - 1);
            if (box != nullptr && box->isChecked()) numbers << QString::number(number);
        }
        return numbers;
    }
};

// Empty when the coverage window counted `tickets` tickets over every drawing of 6 of 49.
QString CoverageFault(Program& p, std::int64_t tickets) {
    // Null means no connection has opened a coverage window.
    CoverageWindow* window = p.Main().Coverage();
    if (window == nullptr) return QStringLiteral("no coverage window");
    // Waits for the window's background count before its table is read.
    window->Work().Wait();
    if (!window->isVisible() || !window->Counted()) return QStringLiteral("nothing counted");
    std::int64_t total = 0;
    // Sums every cell of the counted table. The sum must be C(49, 6) = 13,983,816, and the status
    // must start with the ticket count and a space, for example "3 " for three tickets. On a
    // mismatch the status text is returned, so the failure message shows it.
    for (const std::int64_t count : window->Counted()->counts) total += count;
    const QString status = window->findChild<QLabel*>("LabCoverageStatus")->text();
    return total == 13'983'816 && status.startsWith(QString::number(tickets) + ' ') ? QString() : status;
}

QStringList NumbersOf(const QList<int>& numbers) {
    QStringList texts;
    // Writes each number in decimal without padding, the same form Ticked uses, so the two lists
    // compare directly.
    for (const int number : numbers) texts << QString::number(number);
    return texts;
}

// Runs `act` while the next modal dialog is open: found by its object name, then closed.
template <typename Dialog>
void WithModalDialog(const char* name, std::function<void(Dialog&)> act) {
    // The zero-delay timer runs the check inside the modal dialog's own event loop, once exec has
    // started. The caller must therefore set it up before the action that opens the dialog.
    QTimer::singleShot(0, [name, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A missing dialog, or one with another object name, ends the whole run through qFatal.
        if (dialog == nullptr || dialog->objectName() != QLatin1String(name)) qFatal("no %s dialog is open", name);
        act(*dialog);
        // Rejecting the dialog closes it, so the action that opened it can return.
        dialog->reject();
    });
}

void AddDrawings(const ProgramFolderFixture& folder, int cpid,
                 const std::vector<std::pair<std::string, std::string>>& rows) {
    // Inserts rows straight into FL_Issue for the given game, each with result2 set to '7'.
    // Execute results are discarded, so a failed insert shows only in what the test reads later.
    // The window is not told; callers refresh it or go through a path that reads the drawings
    // again.
    auto database = OpenDrawDatabase(folder.Path());
    for (const auto& [label, result] : rows) {
        (void)database->Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, '7')",
                                {std::int64_t{cpid}, label, result});
    }
}

}  // namespace

// Each test starts a whole program on its own folder fixture through Program and checks the main
// window's wiring by control names.
class MainWindowWiringTest : public QObject {
    Q_OBJECT
private slots:
    // Each connection MainWindowWiring makes, driven from the control a user presses on one side
    // through to what the other side shows. Every case starts on the prize-check tab, which no
    // connection shows, so a tab switch is the connection's doing.
    void everyConnectionBetweenTheTabsActs() {
        QStringList sent;           // what the smart pick tab sent, for the pad to show
        std::int64_t printed = -1;  // the tickets the print dialog was given
        QStringList printedSheet;   // what the analysis window's print dialog showed
        // Each entry runs on a fresh program and folder. act drives one side of the connection,
        // shownPage names the page that must be in front afterwards, and fault checks what the
        // other side shows.
        const struct Connection {
            const char* name;
            std::function<void(Program&, const ProgramFolderFixture&)> act;
            // The tab the connection shows, by its page; nullptr: the tab stays.
            std::function<QWidget*(Program&)> shownPage;
            // Empty when the other side shows what it should, else what it shows.
            std::function<QString(Program&)> fault;
        } connections[] = {
            {"the wheel's hand-over fills the combination list and the pad shows the wheel's numbers",
             [](Program& p, const ProgramFolderFixture&) {
                 p.Box(49)->click();  // an old pick: not what the list was made from
                 p.Main().Wheel().Tickets()->addItems({"01 02 03 04 05 06", "07 08 09 10 11 12"});
                 // Two tickets are put straight into the wheel tab's list and CmdSongFilter hands
                 // them over. List6 must then hold exactly those two lines, and the pad must tick
                 // their twelve numbers, with 49 cleared.
                 p.Click("CmdSongFilter");
             },
             [](Program& p) { return p.Main().CombinationPage(); },
             [](Program& p) {
                 const int lines = p.Child<QListWidget>("List6")->count();
                 const QString ticked = p.Ticked().join(' ');
                 return lines == 2 && ticked == "1 2 3 4 5 6 7 8 9 10 11 12"
                            ? QString()
                            : QStringLiteral("List6 holds %1 lines, the pad %2").arg(lines).arg(ticked);
             }},
            {"the pad's ticks are the wheel maker's numbers",
             [](Program& p, const ProgramFolderFixture&) {
                 // Ticks 3, 17 and 44. The maker must receive them padded to two digits and in
                 // order: "03 17 44".
                 for (const int number : {3, 17, 44}) p.Box(number)->click();
                 p.Click("CmdMakeWheel");
             },
             nullptr,
             [](Program& p) {
                 WheelMakerDialog* maker = p.Main().Wheel().Maker();
                 const QString numbers = maker ? maker->findChild<QLineEdit*>("TxtMakeNumbers")->text() : "no window";
                 return numbers == "03 17 44" ? QString() : "numbers: " + numbers;
             }},
            {"the combination list's tickets are the repair window's",
             [](Program& p, const ProgramFolderFixture&) {
                 (void)p.Main().Combinations().HandOver({"01 02 03 04 05 06", "07 08 09 10 11 12"});
                 // The list is filled by HandOver directly, and the repair button must pass both
                 // tickets on as parsed numbers.
                 p.Click("CmdRepairWheel");
             },
             nullptr,
             [](Program& p) {
                 WheelRepairDialog* repairer = p.Main().Wheel().Repairer();
                 const std::vector<std::vector<int>> expected{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
                 return repairer && repairer->Given() == expected ? QString()
                                                                  : QStringLiteral("not the list's tickets");
             }},
            {"a made wheel's tickets reach the print dialog",
             [&printed](Program& p, const ProgramFolderFixture&) {
                 p.Click("CmdMakeWheel");
                 // The watcher is queued before the signal, so it finds the print dialog that the
                 // emit opens. The expected count is 2, the number of ticket lines, not the second
                 // argument of the signal.
                 WithModalDialog<PrintDialog>("frmprint", [&printed](PrintDialog& dialog) {
                     printed = dialog.Document().tickets.Count();
                 });
                 emit p.Main().Wheel().Maker()->PrintRequested({"(1) 01 02 03 04", "(2) 05 06 07 08"}, 4);
             },
             nullptr,
             [&printed](Program&) { return printed == 2 ? QString() : QStringLiteral("printed %1").arg(printed); }},
            {"the pad's smart pick button shows the smart pick tab",
             [](Program& p, const ProgramFolderFixture&) { p.Click("CmdGozhixuan"); },
             [](Program& p) { return p.Main().SmartPickPage(); }, [](Program&) { return QString(); }},
            {"the intelligent pick is sent to the pad as a fresh pick",
             [&sent](Program& p, const ProgramFolderFixture&) {
                 p.Box(49)->click();  // dropped: the sent numbers replace the pick
                 p.Click("CmdZhineng");
                 // The spy is created after CmdZhineng, so only the send is counted; any number of
                 // emissions other than one aborts the run.
                 QSignalSpy spy(&p.Main().SmartPick(), &SmartPickTab::NumbersToPad);
                 p.Click("CmdChuansong");
                 if (spy.size() != 1) qFatal("the intelligent pick sent %d times", static_cast<int>(spy.size()));
                 // The first argument holds the sent numbers. They are kept so that fault can
                 // require the ticked boxes to match them exactly, with 49 gone.
                 sent = NumbersOf(spy.at(0).at(0).value<QList<int>>());
             },
             [](Program& p) { return p.Main().CombinationPage(); },
             [&sent](Program& p) {
                 return !sent.isEmpty() && p.Ticked() == sent
                            ? QString()
                            : "sent " + sent.join(' ') + ", ticked " + p.Ticked().join(' ');
             }},
            {"the hot and cold numbers are sent to the pad",
             [](Program& p, const ProgramFolderFixture&) {
                 p.Click("CmdHotCold");
                 // CheckHot is indexed by the number itself, while Box subtracts one for Check1.
                 for (const int number : {3, 17, 44}) p.ChildAt<QCheckBox>("CheckHot", number)->click();
                 p.Click("CmdChuansong2");
             },
             [](Program& p) { return p.Main().CombinationPage(); },
             [](Program& p) {
                 return p.Ticked() == QStringList{"3", "17", "44"} ? QString() : "ticked " + p.Ticked().join(' ');
             }},
            {"the wheel's coverage is counted in the coverage window",
             [](Program& p, const ProgramFolderFixture& folder) {
                 QDir(folder.FilePath(".")).mkpath("inc");
                 const std::vector<std::vector<int>> tickets{{8, 1, 2, 3, 4, 5},
                                                             {1, 2, 6, 7, 8, 3},
                                                             {4, 5, 6, 7, 8, 2}};
                 (void)WriteWheelTable(folder.Path() / "inc" / "s-8-5-4.dat", tickets);
                 // The wheel file is written before Combo2 is activated. The eight Txtsh boxes
                 // then get 1 to 8, and the coverage must count the file's 3 tickets.
                 auto* combo = p.Child<QComboBox>("Combo2");
                 combo->setCurrentIndex(0);
                 // setCurrentIndex does not emit activated, which Qt sends only for user choices,
                 // so the signal is emitted by hand.
                 emit combo->activated(0);
                 for (int box = 0; box < 8; ++box)
                     p.ChildAt<QLineEdit>("Txtsh", box)->setText(QString::number(box + 1));
                 p.Click("CmdCoverageWheel");
             },
             nullptr, [](Program& p) { return CoverageFault(p, 3); }},
            {"a made wheel's coverage is counted in the coverage window over the wheel's numbers",
             [](Program& p, const ProgramFolderFixture&) {
                 for (const int number : {2, 5, 11, 17, 23, 30, 36, 41, 48}) p.Box(number)->click();
                 p.Click("CmdMakeWheel");
                 WheelMakerDialog* maker = p.Main().Wheel().Maker();
                 maker->findChild<QSpinBox*>("TxtMakeSize")->setValue(6);
                 maker->findChild<QSpinBox*>("TxtMakeGuaranteed")->setValue(4);
                 maker->findChild<QSpinBox*>("TxtMakeDrawn")->setValue(5);
                 maker->findChild<QSpinBox*>("TxtMakeSeconds")->setValue(1);
                 maker->findChild<QPushButton*>("CmdMakeStart")->click();
                 while (maker->IsSearching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                 maker->findChild<QPushButton*>("CmdWheelCoverage")->click();
             },
             nullptr,
             [](Program& p) {
                 const auto made = static_cast<std::int64_t>(p.Main().Wheel().Maker()->Result().Tickets().size());
                 // A search that made no tickets is a fault in its own right; the coverage would
                 // have nothing to count.
                 if (made == 0) return QStringLiteral("no wheel made");
                 // The maker stays open beside the coverage window and must not block it.
                 if (QApplication::activeModalWidget() != nullptr) return QStringLiteral("a modal window blocks it");
                 if (const QString fault = CoverageFault(p, made); !fault.isEmpty()) return fault;
                 // The pool is the wheel's nine numbers, and the table shows its promise: five
                 // of them drawn always meet a ticket in four.
                 const CoverageTable& table = *p.Main().Coverage()->Counted();
                 std::int64_t broken = 0;
                 // Adds the cells for drawings of 5 and 6 whose best match is 0 to 3; any such
                 // drawing breaks the promise, so the sum must be 0. Count(5, 5) > 0 shows that
                 // some drawings meet a ticket fully, and " 9 " in the status is the pool of nine
                 // numbers.
                 for (int best = 0; best < 4; ++best) broken += table.Count(5, best) + table.Count(6, best);
                 const QString status = p.Main().Coverage()->findChild<QLabel*>("LabCoverageStatus")->text();
                 return broken == 0 && status.contains(" 9 ") && table.Count(5, 5) > 0
                            ? QString()
                            : QStringLiteral("%1 drawings break the promise; %2").arg(broken).arg(status);
             }},
            {"the combination list's coverage is counted in the coverage window",
             [](Program& p, const ProgramFolderFixture&) {
                 for (const int number : {1, 2, 3, 4, 5, 6, 7}) p.Box(number)->click();
                 // Seven ticked numbers, fully combined in sixes, give C(7, 6) = 7 tickets: the
                 // count the coverage must report.
                 p.Click("CmdZuheAll");
                 p.Click("CmdCoverageList");
             },
             nullptr, [](Program& p) { return CoverageFault(p, 7); }},
            {"the prize check's ticket file is counted in the coverage window",
             [](Program& p, const ProgramFolderFixture& folder) {
                 folder.WriteFile("tickets.txt", "(1) 01 02 03 04 05 06\r\n(2) 07 08 09 10 11 12+03\r\n");
                 // The file's path is queued for the open prompt. Loading runs as background work,
                 // so it is waited for before the coverage button is pressed.
                 p.prompts.files.push_back(folder.FilePath("tickets.txt"));
                 p.Click("CmdLoadZhu");
                 p.Main().PrizeCheck().Work()->Wait();
                 p.Click("CmdCoveragePrize");
             },
             nullptr, [](Program& p) { return CoverageFault(p, 2); }},
            {"a drawing entered in the analysis window reaches the panels",
             [](Program& p, const ProgramFolderFixture&) {
                 p.Trigger("T_lishi");
                 auto* analysis = p.Window()->findChild<AnalysisWindow*>("frmfenxi");
                 // The three Text7 boxes of the analysis window take the label, the six numbers
                 // and the third entry. After the add, the main panels must show the new label
                 // with 06 as the sixth ball.
                 ControlAt<QLineEdit>(analysis, "Text7", 0)->setText("2099001");
                 ControlAt<QLineEdit>(analysis, "Text7", 1)->setText("01 02 03 04 05 06");
                 ControlAt<QLineEdit>(analysis, "Text7", 2)->setText("07");
                 analysis->findChild<QPushButton*>("CmdAddDrawn")->click();
             },
             nullptr,
             [](Program& p) {
                 return p.Text("Text23") == "2099001" && p.Text("RedBall", 5) == "06"
                            ? QString()
                            : "newest shown: " + p.Text("Text23");
             }},
            {"a drawing deleted in the analysis window leaves the panels",
             [](Program& p, const ProgramFolderFixture& folder) {
                 AddDrawings(folder, 18, {{"2099001", "01 02 03 04 05 06"}});
                 // The drawing goes into the database directly, and ShowNewestDrawings puts it on
                 // show before the analysis window deletes it by label.
                 p.Main().ShowNewestDrawings();
                 p.Trigger("T_lishi");
                 auto* analysis = p.Window()->findChild<AnalysisWindow*>("frmfenxi");
                 analysis->findChild<QLineEdit*>("Text2")->setText("2099001");
                 analysis->findChild<QPushButton*>("CmdDelete")->click();
             },
             nullptr, [](Program& p) { return p.Text("Text23") != "2099001" ? QString() : "still shown: 2099001"; }},
            {"the analysis window's Print opens the print dialog on the table shown",
             [&printedSheet](Program& p, const ProgramFolderFixture&) {
                 p.Trigger("T_lishi");
                 auto* analysis = p.Window()->findChild<AnalysisWindow*>("frmfenxi");
                 analysis->findChild<QLineEdit*>("Text1")->setText("40");
                 analysis->findChild<QAction*>("fenxi")->trigger();
                 // Forty rows are asked for and fenxi fills the table. The watcher is queued
                 // before dayin opens the sheet print dialog, and the dialog's labels must include
                 // msgprintrows filled with 40 and 1.
                 WithModalDialog<SheetPrintDialog>("frmprintsheet", [&printedSheet](SheetPrintDialog& dialog) {
                     for (QLabel* label : dialog.findChildren<QLabel*>()) printedSheet << label->text();
                 });
                 analysis->findChild<QAction*>("dayin")->trigger();
             },
             nullptr,
             [&printedSheet](Program& p) {
                 const QString expected = p.context.localization.Text("msgprintrows").arg(40).arg(1);
                 return printedSheet.contains(expected) ? QString() : "the dialog showed " + printedSheet.join(" / ");
             }},
            {"an online update reaches the panels",
             [](Program& p, const ProgramFolderFixture& folder) {
                 // The watcher runs while the update dialog is open. It adds a drawing itself and
                 // emits DrawingsReplaced, so the panels must show 2099002 afterwards.
                 WithModalDialog<UpdateDialog>("frmdown", [&folder](UpdateDialog& dialog) {
                     AddDrawings(folder, 18, {{"2099002", "11 12 13 14 15 16"}});
                     emit dialog.DrawingsReplaced();
                 });
                 p.Trigger("T_updata");
             },
             nullptr,
             [](Program& p) {
                 return p.Text("Text23") == "2099002" ? QString() : "newest shown: " + p.Text("Text23");
             }},
            {"the refresh button reads the drawings again",
             [](Program& p, const ProgramFolderFixture& folder) {
                 AddDrawings(folder, 18, {{"2099003", "21 22 23 24 25 26"}});
                 // The drawing is inserted without the window being told; only T_shuaxin makes
                 // both Text23 and the first Text9 show it.
                 p.Trigger("T_shuaxin");
             },
             nullptr,
             [](Program& p) {
                 return p.Text("Text23") == "2099003" && p.Text("Text9", 0) == "2099003"
                            ? QString()
                            : "newest shown: " + p.Text("Text23") + " / " + p.Text("Text9", 0);
             }},
        };
        QStringList faults;
        for (const Connection& connection : connections) {
            ProgramFolderFixture folder;
            Program program(folder);
            QTabWidget* tabs = program.Main().Tabs();
            tabs->setCurrentWidget(program.Main().PrizeCheckPage());
            connection.act(program, folder);
            QWidget* expected = connection.shownPage ? connection.shownPage(program) : program.Main().PrizeCheckPage();
            if (tabs->currentWidget() != expected) {
                faults << QStringLiteral("%1: tab %2 shown").arg(connection.name).arg(tabs->currentIndex());
            }
            if (const QString fault = connection.fault(program); !fault.isEmpty()) {
                faults << QStringLiteral("%1: %2").arg(connection.name, fault);
            }
            if (program.prompts.messages.size() > 1) {  // at most the entry's confirmation
                faults << QStringLiteral("%1: %2 messages").arg(connection.name).arg(program.prompts.messages.size());
            }
        }
        // Faults are collected rather than failing at the first one, so a single run reports every
        // broken connection.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void firstStartOpensCanadaLotto649WithItsNewestDrawing() {
        ProgramFolderFixture folder;
        Program program(folder);
        // With no saved state the program starts on game 18 with tab 1 in front, and its pad and
        // panels fitted to that game.
        QCOMPARE(program.context.currentGame.cpid, 18);
        QCOMPARE(program.windows.mainWindow->Tabs()->currentIndex(), 1);
        QVERIFY(program.Window()->windowTitle().startsWith("Canada Lotto 6/49 - "));
        // Pad fitted to 49 numbers, one bonus box, six number boxes per panel.
        QVERIFY(program.Box(49)->isVisibleTo(program.Window()));
        // Box 50 exists but is hidden for a pad of 49.
        QVERIFY(!program.Box(50)->isVisibleTo(program.Window()));
        QVERIFY(ControlAt<QLineEdit>(program.Window(), "RedBall", 5)->isVisibleTo(program.Window()));
        QVERIFY(!ControlAt<QLineEdit>(program.Window(), "RedBall", 6)->isVisibleTo(program.Window()));
        auto database = OpenDrawDatabase(folder.Path());
        const auto newest = ReadDrawings(*database, 18)->front();
        QCOMPARE(program.Text("Text23"), program.Text("Text7", 0));
        QCOMPARE(program.Text("TxtTebie", 1), QString::fromStdString(newest.result2));
        // The first two RedBall boxes, joined by a space, equal the first five characters of the
        // stored result: two two-digit numbers and the space between them.
        QCOMPARE(program.Text("RedBall", 0) + " " + program.Text("RedBall", 1),
                 QString::fromStdString(newest.result.substr(0, 5)));
        // Text9[1] repeats the first ball of the newest drawing.
        QCOMPARE(program.Text("Text9", 1), program.Text("RedBall", 0));
        QVERIFY(!program.Text("JunZhi", 0).isEmpty());
    }

    void browsingStepsThroughTheHistoryAndStopsAtBothEnds() {
        ProgramFolderFixture folder;
        { auto database = OpenDrawDatabase(folder.Path()); }
        // The numbers are stored unsorted, so showing 2009100 with RedBall 0 as 03 and RedBall 4
        // as 41 proves they are sorted for display.
        AddDrawings(folder, 5, {{"2009100", "7 12 3 41 25"}, {"2009032", "1 2 3 4 5"}, {"2009031", "6 7 8 9 10"}});
        Program program(folder);
        program.context.currentGame.cpid = 5;
        program.windows.mainWindow->GameSelected();  // as the game picker's Select does
        QCOMPARE(program.Text("Text23"), QString("2009100"));
        QCOMPARE(program.Text("RedBall", 0), QString("03"));
        QCOMPARE(program.Text("RedBall", 4), QString("41"));
        program.Click("CmdShang1");
        program.Click("CmdShang2");
        // Two steps back reach the oldest drawing, 2009031.
        QCOMPARE(program.Text("Text9", 0), QString("2009031"));
        program.Click("CmdShang3");  // at the oldest: it shows again
        QCOMPARE(program.Text("Text7", 0), QString("2009031"));
        // The third step back stays on the oldest, and Text7 shows it with its first number, 6, as
        // 06.
        QCOMPARE(program.Text("Text7", 1), QString("06"));
        program.Click("CmdXia1");
        // One step forward returns to 2009032.
        QCOMPARE(program.Text("Text23"), QString("2009032"));
        // Averages of 2009032 and the oldest counted four times: (1 + 4*6)/5 = 5.
        QCOMPARE(program.Text("JunZhi", 0), QString("5"));
    }

    // The panels read the history a page at a time: browsing past the end of a page, and the
    // averages that reach into the next one, show what the whole history says.
    void browsingReadsOnAcrossPagesOfALongHistory() {
        ProgramFolderFixture folder;
        { auto database = OpenDrawDatabase(folder.Path()); }
        std::vector<std::pair<std::string, std::string>> rows;
        for (int i = 0; i < 150; ++i) {
            // 150 drawings labelled 3000 to 3149. The first number cycles through 1 to 40, so the
            // averages change from step to step.
            rows.emplace_back(std::to_string(3000 + i), std::to_string(1 + i % 40) + " 41 42 43 44 45");
        }
        AddDrawings(folder, 5, rows);
        Program program(folder);
        program.context.currentGame.cpid = 5;
        program.windows.mainWindow->GameSelected();
        auto database = OpenDrawDatabase(folder.Path());
        const auto whole = ReadDrawings(*database, 5);
        // ReadDrawings gives the whole history newest first, so after step clicks back the label
        // shown is whole[step].
        QCOMPARE(whole->size(), std::size_t{150});
        for (std::size_t step = 1; step < 150; ++step) {
            program.Click("CmdShang1");
            // Labels and averages are compared at steps 61, 62, 130 and 149 only; the other clicks
            // just move.
            if (step != 61 && step != 62 && step != 130 && step != 149) continue;
            QCOMPARE(program.Text("Text23"), QString::fromStdString((*whole)[step].lotissue));
            // FiveDrawAverage over the whole history, at the same position, is the value the
            // panel's first average must match.
            const std::vector<int> averages = FiveDrawAverage(*whole, step, 5);
            QCOMPARE(program.Text("JunZhi", 0), QString::number(averages[0]));
        }
        program.Click("CmdShang1");  // at the oldest it stays
        QCOMPARE(program.Text("Text23"), QString("3000"));
        // 149 steps forward from the oldest come back to the newest, 3149.
        for (int step = 0; step < 149; ++step) program.Click("CmdXia1");
        QCOMPARE(program.Text("Text23"), QString("3149"));
    }

    void padCountsPickedNumbersAndCombinations() {
        ProgramFolderFixture folder;
        Program program(folder);
        for (int number : {1, 5, 12}) program.Box(number)->click();
        QCOMPARE(program.Text("Text2"), QString("01 05 12"));
        // Three picks: Text1 starts with the count, and the combination count is 0, because three
        // numbers make no six-number ticket.
        QVERIFY(program.Text("Text1").startsWith("3 "));
        QVERIFY(program.Text("Text1").contains(" 0 "));
        for (int number : {20, 21, 22, 23, 24}) program.Box(number)->click();
        QVERIFY(program.Text("Text1").startsWith("8 "));
        // Eight picks give C(8, 6) = 28 combinations.
        QVERIFY(program.Text("Text1").contains(" 28 "));
        program.Click("CmdClrAll");
        QCOMPARE(program.Text("Text2"), QString());
        // Clearing brings back the message1 text in place of a count.
        QCOMPARE(program.Text("Text1"), program.context.localization.Text("message1"));
    }

    void switchingToASmallerGameDropsPicksAbove() {
        ProgramFolderFixture folder;
        Program program(folder);
        for (int number : {2, 40, 45}) program.Box(number)->click();
        program.context.currentGame = CurrentGame{16, "Australia Powerball", 35, 7, 1};
        program.windows.mainWindow->GameSelected();
        // After the switch, 40 and 45 are unticked and hidden while 2 stays ticked, and a seventh
        // RedBall box appears.
        QVERIFY(!program.Box(40)->isChecked());
        QVERIFY(!program.Box(40)->isVisibleTo(program.Window()));
        QCOMPARE(program.Text("Text2"), QString("02"));
        QVERIFY(ControlAt<QLineEdit>(program.Window(), "RedBall", 6)->isVisibleTo(program.Window()));
        // A game without drawings shows empty panels, not the previous game's drawing.
        QCOMPARE(program.Text("Text23"), QString());
        QCOMPARE(program.Text("RedBall", 0), QString());
    }

    void sixtyNumberGameRecordsAllSixtyPicks() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.context.currentGame = CurrentGame{1, "Brazil Mega-Sena", 60, 6, 0};
        program.windows.mainWindow->GameSelected();
        for (int number = 1; number <= 60; ++number) program.Box(number)->click();
        // All 60 boxes are ticked, and LastCount must record every one of them.
        QCOMPARE(program.Combinations().Pad().LastCount().picked.size(), std::size_t{60});
        QVERIFY(program.Text("Text1").startsWith("60 "));
        QVERIFY(program.Text("Text1").contains(" 50063860 "));  // C(60, 6)
    }

    void stateComesBackAfterARestart() {
        ProgramFolderFixture folder;
        {
            Program program(folder);
            program.context.currentGame = CurrentGame{7, "Taiwan Lotto 6/49", 49, 6, 1};
            program.windows.mainWindow->GameSelected();
            program.Box(2)->click();
            program.Box(17)->click();
            ControlAt<QLineEdit>(program.Window(), "Text3", 0)->setText("05");
            program.windows.mainWindow->Tabs()->setCurrentIndex(3);
            // Closing the first program inside the block saves the game, the pad picks, the Text3
            // entry and the tab. The restart on the same folder must bring each one back.
            program.windows.mainWindow->close();
        }
        Program restarted(folder);
        QCOMPARE(restarted.context.currentGame.cpid, 7);
        QCOMPARE(restarted.windows.mainWindow->Tabs()->currentIndex(), 3);
        QVERIFY(restarted.Box(2)->isChecked());
        QVERIFY(restarted.Box(17)->isChecked());
        QCOMPARE(restarted.Text("Text3", 0), QString("05"));
        QCOMPARE(restarted.Text("Text2"), QString("02 17"));
        QVERIFY(restarted.Window()->windowTitle().startsWith("Taiwan Lotto 6/49 - "));
    }

    void damagedStoresAreReportedOnceAndTheProgramRunsWithoutThem() {
        ProgramFolderFixture folder;
        QDir(folder.FilePath(".")).mkpath("inc");
        // Both store files hold plain text, so opening either fails.
        folder.WriteFile("inc/scute.dll", "not a database");
        folder.WriteFile("inc/fangan.dll", "not a database either");
        Program program(folder);
        // Two messages, the state store first, then the draw store with a cause that names
        // scute.dll.
        QCOMPARE(program.prompts.messages.size(), std::size_t{2});
        QCOMPARE(program.prompts.messages[0].text, program.context.localization.Text("msgstatedbfail"));
        // The message is followed by its cause, which names the file.
        QVERIFY(program.prompts.messages[1].text.startsWith(program.context.localization.Text("msgdrawdbfail") + "\n"));
        QVERIFY(program.prompts.messages[1].text.contains("scute.dll"));
        // Without stores the program has no game (cpid 0), no game part in the title, hidden pad
        // boxes and empty panels.
        QCOMPARE(program.context.currentGame.cpid, 0);
        QVERIFY(program.Window()->windowTitle().startsWith(" - "));
        QVERIFY(program.Box(1)->isHidden());  // no game: no pad boxes
        program.Click("CmdShang1");           // browsing without drawings does nothing
        QCOMPARE(program.Text("Text23"), QString());
        // The damaged draw file is left byte for byte as it was.
        QCOMPARE(folder.ReadFile("inc/scute.dll"), QByteArray("not a database"));
    }

    void aDamagedStateStoreCanBeSetAsideForAFreshOne() {
        ProgramFolderFixture folder;
        QDir(folder.FilePath(".")).mkpath("inc");
        folder.WriteFile("inc/fangan.dll", "not a database either");
        // The question comes during the deferred start; Yes is scripted before it. The copy is
        // named after the context's day, fixed here a minute before midnight UTC.
        using namespace std::chrono;
        const TimePoint lateOnLeapDay = sys_days{2028y / February / 29} + hours{23} + minutes{59};
        // Program's setup callback fixes the context's clock before the start, and the single
        // scripted true answers the damaged-store question.
        auto program = std::make_unique<Program>(folder, std::deque<bool>{true}, [&](AppContext& context) {
            context.clock = FixedClock(lateOnLeapDay);
        });
        QCOMPARE(program->prompts.questions.size(), std::size_t{1});
        QCOMPARE(program->prompts.questions[0].text, program->context.localization.Text("msgstatedamaged"));
        QCOMPARE(program->prompts.messages.size(), std::size_t{1});
        QVERIFY(program->prompts.messages[0].text.startsWith(program->context.localization.Text("msgstatesetaside")));
        const QStringList kept = QDir(folder.FilePath("inc")).entryList({"fangan-*.dll"});
        // The damaged store is kept under a name that carries the fixed day, its bytes unchanged,
        // and a fresh store opens afterwards.
        QCOMPARE(kept, QStringList{"fangan-2028-02-29.dll"});
        QCOMPARE(folder.ReadFile("inc/" + kept[0]), QByteArray("not a database either"));
        QVERIFY(OpenStateStore(std::filesystem::path(folder.FilePath(".").toStdString())).has_value());
    }

    void wheelInputsAdvanceAndWarnAboveThePool() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.windows.mainWindow->show();
        program.windows.mainWindow->activateWindow();
        // The window is shown and activated first, so that focus changes can be observed.
        QVERIFY(QTest::qWaitForWindowActive(program.Window()));
        program.windows.mainWindow->Tabs()->setCurrentIndex(0);
        QLineEdit* first = ControlAt<QLineEdit>(program.Window(), "Txtsh", 0);
        QLineEdit* second = ControlAt<QLineEdit>(program.Window(), "Txtsh", 1);
        first->setFocus();
        first->clear();
        QTest::keyClicks(first, "25");
        // Two digits fill a Txtsh box and move the focus to the next one, with no message.
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(program.prompts.messages.empty());
        second->clear();
        second->setFocus();
        QTest::keyClicks(second, "x5");  // letters are swallowed
        QCOMPARE(second->text(), QString("5"));
        QTest::keyClicks(second, "2");
        QCOMPARE(program.prompts.messages.size(), std::size_t{1});
        QCOMPARE(program.prompts.messages.front().text, program.context.localization.Text("message20"));
        QCOMPARE(QApplication::focusWidget(), second);
        // 52 lies above the pool of 49. It gives one message20 warning, and both the focus and the
        // text stay in the box.
        QCOMPARE(second->text(), QString("52"));
    }

    // While work of the current game runs on any tab, the game cannot be switched under it:
    // the game picker's menu item and toolbar button wait, and come back when the work ends,
    // cancelled or failed too. Work starting empties the last run's report in the status bar.
    void theGamePickerWaitsForWorkOfTheGame() {
        ProgramFolderFixture folder;
        std::string tickets;
        // 3000 ticket lines make the load long enough that the work is still running right after
        // the click.
        for (int line = 1; line <= 3000; ++line) tickets += "(" + std::to_string(line) + ") 01 02 03 04 05 06\r\n";
        folder.WriteFile("t.txt", QByteArray::fromStdString(tickets));
        folder.WriteFile("p.txt", "(1) 03 07 12 25 33 41\r\n");
        Program p(folder);
        QAction* const pickers[] = {p.Child<QAction>("M_setGame"), p.Child<QAction>("T_xuan")};
        const auto pickerEnabled = [&] { return pickers[0]->isEnabled() && pickers[1]->isEnabled(); };
        const auto pickerDisabled = [&] { return !pickers[0]->isEnabled() && !pickers[1]->isEnabled(); };
        auto* report = p.Child<QLabel>("StatusBar1Panel2");
        PrizeCheckTab& prize = p.Main().PrizeCheck();
        QVERIFY(pickerEnabled());

        // ListSaved puts a report into the status panel, which starting work must empty.
        emit p.Combinations().ListSaved(125, "saved.txt");
        QVERIFY(!report->text().isEmpty());
        p.prompts.files = {folder.FilePath("t.txt")};
        p.Click("CmdLoadZhu");
        QVERIFY(prize.Work()->IsRunning());
        QVERIFY(pickerDisabled());
        QCOMPARE(report->text(), QString());  // the save's report is not about this work
        prize.Work()->Wait();
        QVERIFY(pickerEnabled());

        // Cancelled.
        p.Click("CmdCheck");
        QVERIFY(pickerDisabled());
        prize.findChild<QPushButton*>("CmdCancel")->click();
        prize.Work()->Wait();
        QVERIFY(pickerEnabled());

        // Failed: a file that cannot be read.
        p.prompts.files = {folder.FilePath("missing.txt")};
        p.Click("CmdLoadZhu");
        prize.Work()->Wait();
        QVERIFY(p.prompts.messages.back().text.contains("missing.txt"));
        QVERIFY(pickerEnabled());

        // The media tab's run, and two runs at once: the picker waits for the last.
        MediaPredictionTab& media = p.Main().MediaPrediction();
        // One file per open prompt, in the order of the clicks: p.txt for CmdLoadYuce, t.txt for
        // CmdLoad, and t.txt again for the later CmdLoadZhu.
        p.prompts.files = {folder.FilePath("p.txt"), folder.FilePath("t.txt"), folder.FilePath("t.txt")};
        p.Click("CmdLoadYuce");
        p.Click("CmdLoad");
        p.Click("CmdMostart");
        QVERIFY(media.Work()->IsRunning());
        QVERIFY(pickerDisabled());
        p.Click("CmdLoadZhu");
        QVERIFY(prize.Work()->IsRunning());
        media.Work()->Wait();
        // Either run may end first; the picker comes back only when no run is left.
        QVERIFY(prize.Work()->IsRunning() ? pickerDisabled() : pickerEnabled());
        prize.Work()->Wait();
        QVERIFY(pickerEnabled());

        // A new full combination makes a report on the old list stale too.
        emit p.Combinations().ListSaved(125, "saved.txt");
        QVERIFY(!report->text().isEmpty());
        for (int number = 1; number <= 7; ++number) p.Box(number)->click();
        // Seven ticks and a full combination replace the list, so the earlier save report is
        // cleared.
        p.Click("CmdZuheAll");
        QCOMPARE(report->text(), QString());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(MainWindowWiringTest)
#include "MainWindowWiringTest.moc"
