// The pad, the drawing panels and the saved state driven through the real main window.

#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "gui/MainWindow.h"
#include "combos/widgets/NumberPad.h"
#include "data/core/DrawCursor.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawLabel.h"
#include "data/core/DrawRecord.h"
#include "data/core/StateStore.h"
#include "combos/widgets/CombinationTab.h"
#include "gui/ProgramStart.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

struct Program : RunningProgram {
    using RunningProgram::RunningProgram;
    QString Text(const char* name, int index = -1) const {
        if (index < 0) return Child<QLineEdit>(name)->text();
        return ChildAt<QLineEdit>(name, index)->text();
    }
    QCheckBox* Box(int number) const { return ChildAt<QCheckBox>("Check1", number - 1); }
    void Click(const char* name) const { Child<QPushButton>(name)->click(); }
};

void AddDrawings(const ProgramFolderFixture& folder, int cpid, const std::vector<std::pair<std::string, std::string>>& rows) {
    auto database = OpenDrawDatabase(folder.Path());
    for (const auto& [label, result] : rows) {
        (void)database->Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, '7')",
                                {std::int64_t{cpid}, label, result});
    }
}

}  // namespace

class MainWindowWiringTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartOpensCanadaLotto649WithItsNewestDrawing() {
        ProgramFolderFixture folder;
        Program program(folder);
        QCOMPARE(program.context.currentGame.cpid, 18);
        QCOMPARE(program.windows.mainWindow->Tabs()->currentIndex(), 1);
        QVERIFY(program.Window()->windowTitle().startsWith("Canada Lotto 6/49 - "));
        // Pad fitted to 49 numbers, one bonus box, six number boxes per panel.
        QVERIFY(program.Box(49)->isVisibleTo(program.Window()));
        QVERIFY(!program.Box(50)->isVisibleTo(program.Window()));
        QVERIFY(ControlAt<QLineEdit>(program.Window(), "RedBall", 5)->isVisibleTo(program.Window()));
        QVERIFY(!ControlAt<QLineEdit>(program.Window(), "RedBall", 6)->isVisibleTo(program.Window()));
        auto database = OpenDrawDatabase(folder.Path());
        const auto newest = ReadDrawings(*database, 18)->front();
        QCOMPARE(program.Text("Text23"), program.Text("Text7", 0));
        QCOMPARE(program.Text("TxtTebie", 1), QString::fromStdString(newest.result2));
        QCOMPARE(program.Text("RedBall", 0) + " " + program.Text("RedBall", 1),
                 QString::fromStdString(newest.result.substr(0, 5)));
        QCOMPARE(program.Text("Text9", 1), program.Text("RedBall", 0));
        QVERIFY(!program.Text("JunZhi", 0).isEmpty());
    }

    void browsingStepsThroughTheHistoryAndStopsAtBothEnds() {
        ProgramFolderFixture folder;
        { auto database = OpenDrawDatabase(folder.Path()); }
        AddDrawings(folder, 5, {{"2009100", "7 12 3 41 25"}, {"2009032", "1 2 3 4 5"}, {"2009031", "6 7 8 9 10"}});
        Program program(folder);
        program.context.currentGame.cpid = 5;
        program.windows.mainWindow->GameSelected();  // as the game picker's Select does
        QCOMPARE(program.Text("Text23"), QString("2009100"));
        QCOMPARE(program.Text("RedBall", 0), QString("03"));
        QCOMPARE(program.Text("RedBall", 4), QString("41"));
        program.Click("CmdShang1");
        program.Click("CmdShang2");
        QCOMPARE(program.Text("Text9", 0), QString("2009031"));
        program.Click("CmdShang3");  // at the oldest: it shows again
        QCOMPARE(program.Text("Text7", 0), QString("2009031"));
        QCOMPARE(program.Text("Text7", 1), QString("06"));
        program.Click("CmdXia1");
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
            rows.emplace_back(std::to_string(3000 + i), std::to_string(1 + i % 40) + " 41 42 43 44 45");
        }
        AddDrawings(folder, 5, rows);
        Program program(folder);
        program.context.currentGame.cpid = 5;
        program.windows.mainWindow->GameSelected();
        auto database = OpenDrawDatabase(folder.Path());
        const auto whole = ReadDrawings(*database, 5);
        QCOMPARE(whole->size(), std::size_t{150});
        for (std::size_t step = 1; step < 150; ++step) {
            program.Click("CmdShang1");
            if (step != 61 && step != 62 && step != 130 && step != 149) continue;
            QCOMPARE(program.Text("Text23"), QString::fromStdString((*whole)[step].lotissue));
            const std::vector<int> averages = FiveDrawAverage(*whole, step, 5);
            QCOMPARE(program.Text("JunZhi", 0), QString::number(averages[0]));
        }
        program.Click("CmdShang1");  // at the oldest it stays
        QCOMPARE(program.Text("Text23"), QString("3000"));
        for (int step = 0; step < 149; ++step) program.Click("CmdXia1");
        QCOMPARE(program.Text("Text23"), QString("3149"));
    }

    void padCountsPickedNumbersAndCombinations() {
        ProgramFolderFixture folder;
        Program program(folder);
        for (int number : {1, 5, 12}) program.Box(number)->click();
        QCOMPARE(program.Text("Text2"), QString("01 05 12"));
        QVERIFY(program.Text("Text1").startsWith("3 "));
        QVERIFY(program.Text("Text1").contains(" 0 "));
        for (int number : {20, 21, 22, 23, 24}) program.Box(number)->click();
        QVERIFY(program.Text("Text1").startsWith("8 "));
        QVERIFY(program.Text("Text1").contains(" 28 "));
        program.Click("CmdClrAll");
        QCOMPARE(program.Text("Text2"), QString());
        QCOMPARE(program.Text("Text1"), program.context.localization.Text("message1"));
    }

    void switchingToASmallerGameDropsPicksAbove() {
        ProgramFolderFixture folder;
        Program program(folder);
        for (int number : {2, 40, 45}) program.Box(number)->click();
        program.context.currentGame = CurrentGame{16, "Australia Powerball", 35, 7, 1};
        program.windows.mainWindow->GameSelected();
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
        folder.WriteFile("inc/scute.dll", "not a database");
        folder.WriteFile("inc/fangan.dll", "not a database either");
        Program program(folder);
        QCOMPARE(program.prompts.messages.size(), std::size_t{2});
        QCOMPARE(program.prompts.messages[0].text, program.context.localization.Text("msgstatedbfail"));
        // The message is followed by its cause, which names the file.
        QVERIFY(program.prompts.messages[1].text.startsWith(program.context.localization.Text("msgdrawdbfail") + "\n"));
        QVERIFY(program.prompts.messages[1].text.contains("scute.dll"));
        QCOMPARE(program.context.currentGame.cpid, 0);
        QVERIFY(program.Window()->windowTitle().startsWith(" - "));
        QVERIFY(program.Box(1)->isHidden());  // no game: no pad boxes
        program.Click("CmdShang1");           // browsing without drawings does nothing
        QCOMPARE(program.Text("Text23"), QString());
        QCOMPARE(folder.ReadFile("inc/scute.dll"), QByteArray("not a database"));
    }

    void aDamagedStateStoreCanBeSetAsideForAFreshOne() {
        ProgramFolderFixture folder;
        QDir(folder.FilePath(".")).mkpath("inc");
        folder.WriteFile("inc/fangan.dll", "not a database either");
        // The question comes during the deferred start; Yes is scripted before it.
        auto program = std::make_unique<Program>(folder, std::deque<bool>{true});
        QCOMPARE(program->prompts.questions.size(), std::size_t{1});
        QCOMPARE(program->prompts.questions[0].text, program->context.localization.Text("msgstatedamaged"));
        QCOMPARE(program->prompts.messages.size(), std::size_t{1});
        QVERIFY(program->prompts.messages[0].text.startsWith(program->context.localization.Text("msgstatesetaside")));
        const QStringList kept = QDir(folder.FilePath("inc")).entryList({"fangan-*.dll"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(folder.ReadFile("inc/" + kept[0]), QByteArray("not a database either"));
        QVERIFY(OpenStateStore(std::filesystem::path(folder.FilePath(".").toStdString())).has_value());
    }

    void wheelInputsAdvanceAndWarnAboveThePool() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.windows.mainWindow->show();
        program.windows.mainWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program.Window()));
        program.windows.mainWindow->Tabs()->setCurrentIndex(0);
        QLineEdit* first = ControlAt<QLineEdit>(program.Window(), "Txtsh", 0);
        QLineEdit* second = ControlAt<QLineEdit>(program.Window(), "Txtsh", 1);
        first->setFocus();
        first->clear();
        QTest::keyClicks(first, "25");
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
        QCOMPARE(second->text(), QString("52"));
    }
};

QTEST_MAIN(MainWindowWiringTest)
#include "MainWindowWiringTest.moc"
