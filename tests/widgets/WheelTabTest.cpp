// The wheeling tab and the random pickers driven through the real window.

#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "combos/core/WheelTable.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/NumberPad.h"
#include "combos/widgets/WheelTab.h"
#include "gui/MainWindow.h"
#include "gui/ProgramStart.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// s-8-5-4.dat, the first item of Combo2: three tickets over eight positions.
void WriteSmallMatrix(const ProgramFolderFixture& folder) {
    // Creates inc under the program folder and writes three tickets of positions 1 to 8. The
    // write's result is ignored.
    QDir(folder.FilePath(".")).mkpath("inc");
    const std::vector<std::vector<int>> tickets{{8, 1, 2, 3, 4, 5}, {1, 2, 6, 7, 8, 3}, {4, 5, 6, 7, 8, 2}};
    (void)WriteWheelTable(folder.Path() / "inc" / "s-8-5-4.dat", tickets);
}

struct Program : RunningProgram {
    // The comma operator writes the matrix before the base class is constructed, so every Program
    // in this file starts with s-8-5-4.dat in place.
    explicit Program(const ProgramFolderFixture& folder) : RunningProgram((WriteSmallMatrix(folder), folder)) {}
    QListWidget* List(const char* name) const { return Child<QListWidget>(name); }
    // setCurrentIndex alone does not emit activated, which QComboBox sends only for a user's
    // choice. The test emits it so that the tab's handler runs as it would on a real pick.
    void Choose(const char* list, int index) const {
        auto* combo = Child<QComboBox>(list);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The Txtsh boxes form a zero-based control array, so box 0 is the first number.
    void Type(int box, const char* text) const { ChildAt<QLineEdit>("Txtsh", box)->setText(text); }
};

}  // namespace

class WheelTabTest : public QObject {
    Q_OBJECT
private slots:
    void listItemsTellTheTrueTicketCount() {
        ProgramFolderFixture folder;
        Program program(folder);
        auto* combo = program.Child<QComboBox>("Combo2");
        // The count after "= " must equal the tickets actually in the file, here the matrix's
        // three.
        QCOMPARE(combo->itemText(0), QString("8-5-4 = 3"));
        QCOMPARE(combo->count(), 25);
        // Index -1 means no list starts with an item chosen.
        QCOMPARE(combo->currentIndex(), -1);
    }

    void wheelingPutsSortedNumberedTicketsIntoList1() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.Choose("Combo2", 0);
        // An 8-number matrix shows boxes 0 to 7 and hides box 8.
        QVERIFY(!ControlAt<QLineEdit>(program.Window(), "Txtsh", 7)->isHidden());
        QVERIFY(ControlAt<QLineEdit>(program.Window(), "Txtsh", 8)->isHidden());
        // Position k maps to numbers[k-1]. For example, {8,1,2,3,4,5} becomes 45 03 07 11 15 22,
        // which is sorted to "03 07 11 15 22 45".
        const char* numbers[] = {"03", "07", "11", "15", "22", "30", "41", "45"};
        for (int box = 0; box < 8; ++box) program.Type(box, numbers[box]);
        program.Child<QPushButton>("CmdZuhe")->click();
        QListWidget* tickets = program.List("List1");
        QCOMPARE(tickets->count(), 3);
        QCOMPARE(tickets->item(0)->text(), QString("(1) 03 07 11 15 22 45"));
        QCOMPARE(tickets->item(1)->text(), QString("(2) 03 07 11 30 41 45"));
        QCOMPARE(tickets->item(2)->text(), QString("(3) 07 15 22 30 41 45"));
    }

    void everyShippedListItemWheelsItsWholeMatrix() {
        ProgramFolderFixture folder;
        // Every shipped .dat file is copied into the fresh folder, so each list item has its
        // matrix.
        const QDir shipped(ShippedResources() + "/inc");
        QDir(folder.FilePath(".")).mkpath("inc");
        for (const QString& file : shipped.entryList({"*.dat"})) {
            QFile::copy(shipped.filePath(file), folder.FilePath("inc/" + file));
        }
        Program program(folder);
        auto* wheelTab = program.Window()->findChild<WheelTab*>();
        // The lists are refilled explicitly before they are walked.
        wheelTab->FillLists();
        int items = 0;
        for (const WheelList& list : WheelLists()) {
            // controlName is turned into a QByteArray to obtain a terminated string for the
            // lookup.
            const QByteArray name(list.controlName.data(), static_cast<qsizetype>(list.controlName.size()));
            auto* combo = program.Child<QComboBox>(name.constData());
            for (int index = 0; index < combo->count(); ++index) {
                program.Choose(name.constData(), index);
                const int wheelSize = list.WheelSize(index);
                // Boxes are typed 1 to wheelSize, which gives distinct numbers for any matrix
                // size.
                for (int box = 0; box < wheelSize; ++box) program.Type(box, QByteArray::number(box + 1).constData());
                program.Child<QPushButton>("CmdZuhe")->click();
                // Parses the count after "= ". For example, "8-5-4 = 3" gives 3. Text that fails
                // to parse gives 0, which the check below rejects.
                const int advertised = combo->itemText(index).section("= ", 1).toInt();
                QVERIFY2(advertised > 0, qPrintable(combo->itemText(index)));
                QCOMPARE(program.List("List1")->count(), advertised);
                QVERIFY(program.List("List1")->item(0)->text().startsWith("(1) "));
                ++items;
            }
        }
        // The total number of items across every list, each of which was wheeled.
        QCOMPARE(items, 177);
        QVERIFY(program.prompts.messages.empty());
    }

    void emptyBoxOrMissingFileLeavesList1AsItWas() {
        ProgramFolderFixture folder;
        Program program(folder);
        // Nothing is chosen yet, so the message asks for a choice and List1 stays empty.
        program.Child<QPushButton>("CmdZuhe")->click();  // no matrix chosen: the message says so
        QCOMPARE(program.prompts.messages.size(), std::size_t{1});
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("msgwheelchoose"));
        QCOMPARE(program.List("List1")->count(), 0);
        program.Choose("Combo2", 0);
        // No box is typed here: the boxes' own numbers are enough to wheel the three tickets.
        program.Child<QPushButton>("CmdZuhe")->click();
        QCOMPARE(program.List("List1")->count(), 3);
        // Emptying the third box refuses the wheel. List1 is not cleared.
        program.Type(2, "");
        program.Child<QPushButton>("CmdZuhe")->click();
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("message4"));
        program.Type(2, "03");
        // Item 1 names a file this folder does not have. The message must name that file and end
        // with the localized reason.
        program.Choose("Combo2", 1);  // s-9-5-4.dat is not there
        program.Child<QPushButton>("CmdZuhe")->click();
        QVERIFY(program.prompts.messages.back().text.contains("s-9-5-4.dat"));
        QVERIFY(program.prompts.messages.back().text.endsWith(program.context.localization.Text("msgwheelfile")));
        QCOMPARE(program.List("List1")->count(), 3);
    }

    void repeatedOrOutOfPoolNumbersAreRefusedNamingTheBox() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.Choose("Combo2", 0);
        program.Child<QPushButton>("CmdZuhe")->click();  // the boxes' own 01..08
        QCOMPARE(program.List("List1")->count(), 3);
        const QString first = program.List("List1")->item(0)->text();
        const auto& localization = program.context.localization;
        // The game's pool must exceed 8, so the boxes' 01 to 08 are valid and from + 1 lies
        // outside the pool.
        const QString pool = QString::number(program.context.currentGame.from);
        QVERIFY(program.context.currentGame.from > 8);

        // Index 4 is box 5. The message takes the boxes' 1-based numbers, "5" and "2".
        program.Type(4, "02");  // box 5 repeats box 2
        program.Child<QPushButton>("CmdZuhe")->click();
        QCOMPARE(program.prompts.messages.back().text, localization.Text("msgwheelrepeat").arg("5", "2"));
        program.Type(4, QByteArray::number(program.context.currentGame.from + 1).constData());
        program.Child<QPushButton>("CmdZuhe")->click();
        QCOMPARE(program.prompts.messages.back().text, localization.Text("msgwheelrange").arg("5", pool));
        // Each refusal adds one message and leaves List1's first line as it was.
        QCOMPARE(program.prompts.messages.size(), std::size_t{2});
        QCOMPARE(program.List("List1")->count(), 3);
        QCOMPARE(program.List("List1")->item(0)->text(), first);
    }

    void handOverFillsTheCombinationListAndFilters() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.Choose("Combo2", 0);
        program.Child<QPushButton>("CmdZuhe")->click();
        program.Child<QPushButton>("CmdSongFilter")->click();
        // The hand-over switches to the combination page and fills List6 with the three wheeled
        // tickets.
        QCOMPARE(program.windows.mainWindow->Tabs()->currentWidget(), program.windows.mainWindow->CombinationPage());
        QListWidget* list = program.List("List6");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("(1) 01 02 03 04 05 08+"));
        QVERIFY(program.Child<QPushButton>("Cmdguolv")->isEnabled());
        // Text1 begins with the ticket count, 3.
        QVERIFY(program.Child<QLineEdit>("Text1")->text().startsWith("3 "));
    }

    void handOverRefusesTicketsOfAnotherSize() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.Choose("Combo2", 0);
        program.Child<QPushButton>("CmdZuhe")->click();  // six numbers a ticket
        const int tabBefore = program.windows.mainWindow->Tabs()->currentIndex();
        const int listBefore = program.List("List6")->count();
        // The game's ticket size becomes 7 after six-number tickets were wheeled, so the hand-over
        // must be refused.
        program.context.currentGame.match = 7;
        program.Child<QPushButton>("CmdSongFilter")->click();
        QCOMPARE(program.prompts.messages.size(), std::size_t{1});
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("msgwheelsize"));
        // After the refusal, neither the tab nor List6 has changed.
        QCOMPARE(program.windows.mainWindow->Tabs()->currentIndex(), tabBefore);
        QCOMPARE(program.List("List6")->count(), listBefore);
    }

    void choosingInOneListClearsTheOthersAndKeepsTheLayout() {
        ProgramFolderFixture folder;
        Program program(folder);
        auto* wheelTab = program.Window()->findChild<WheelTab*>();
        program.windows.mainWindow->Tabs()->setCurrentIndex(0);
        // The window is shown and exposed so that the geometry compared below comes from a real
        // layout.
        program.Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.Window()));
        auto* boxes = program.ChildAt<QLineEdit>("Txtsh", 0)->parentWidget();
        const QRect before = boxes->geometry();
        program.Choose("Combo2", 0);
        QCOMPARE(program.Child<QComboBox>("Combo2")->currentIndex(), 0);
        // Choosing in Combo3 resets Combo2, and every other list, to no choice.
        program.Choose("Combo3", 1);
        QCOMPARE(program.Child<QComboBox>("Combo3")->currentIndex(), 1);
        for (const WheelList& list : WheelLists()) {
            if (list.controlName == "Combo3") continue;
            const QByteArray name(list.controlName.data(), static_cast<qsizetype>(list.controlName.size()));
            QCOMPARE(program.Child<QComboBox>(name.constData())->currentIndex(), -1);
        }
        // Lets pending layout events run before the geometry is compared again.
        QCoreApplication::processEvents();
        QCOMPARE(boxes->geometry(), before);  // hidden boxes keep their place
        QVERIFY(wheelTab->WheelSize() > 0);
    }

    void savingList1WritesItsLinesUnchanged() {
        ProgramFolderFixture folder;
        Program program(folder);
        program.Choose("Combo2", 0);
        program.Child<QPushButton>("CmdZuhe")->click();
        // prompts.files supplies the save dialog's path.
        program.prompts.files.push_back(folder.FilePath("wheel.txt"));
        program.Child<QPushButton>("CmdSave2")->click();
        // The file must hold List1's lines byte for byte, each ending in CRLF.
        QCOMPARE(folder.ReadFile("wheel.txt"),
                 QByteArray("(1) 01 02 03 04 05 08\r\n(2) 01 02 03 06 07 08\r\n(3) 02 04 05 06 07 08\r\n"));
        QCOMPARE(program.prompts.filters.back(), QString("text files(*.txt)|*.txt"));
    }

    void randomPadPickTicksDistinctNumbersOrWarns() {
        ProgramFolderFixture folder;
        Program program(folder);
        // A seeded source makes the random picks repeatable from run to run.
        program.context.makeRandomSource = [] { return MakeSeededRandomSource(11); };
        auto* count = program.Child<QLineEdit>("Text8");
        count->setText("49");
        program.Child<QPushButton>("CmdRandom")->click();
        QCOMPARE(program.Combinations().Pad().LastCount().picked.size(), std::size_t{49});
        // A count of 0 gives an information message and leaves the last pick of 49 in place.
        count->setText("0");
        program.Child<QPushButton>("CmdRandom")->click();
        QCOMPARE(program.prompts.messages.size(), std::size_t{1});
        QCOMPARE(program.prompts.messages.front().icon, Prompts::Icon::Information);
        QCOMPARE(program.Combinations().Pad().LastCount().picked.size(), std::size_t{49});  // unchanged
        count->setText("6");
        program.Child<QPushButton>("CmdRandom")->click();
        QCOMPARE(program.Combinations().Pad().LastCount().picked.size(), std::size_t{6});
    }

    void randomTicketsListAndRefuseImpossibleGames() {
        ProgramFolderFixture folder;
        Program program(folder);
        // Three random tickets. Each line splits into "(n)" followed by six numbers, making seven
        // parts.
        program.Child<QLineEdit>("Text10")->setText("3");
        program.Child<QPushButton>("CmdJixuan")->click();
        QListWidget* tickets = program.List("List7");
        QCOMPARE(tickets->count(), 3);
        for (int row = 0; row < 3; ++row) {
            const QStringList parts = tickets->item(row)->text().split(' ');
            QCOMPARE(parts.front(), QStringLiteral("(%1)").arg(row + 1));
            QCOMPARE(parts.size(), 7);
            for (int i = 2; i < parts.size(); ++i) QVERIFY(parts[i].toInt() > parts[i - 1].toInt() || i == 1);
        }
        // Eight numbers cannot be drawn from a pool of seven, so the message is shown and List7
        // keeps its three lines.
        program.context.currentGame.match = 8;
        program.context.currentGame.from = 7;
        program.Child<QPushButton>("CmdJixuan")->click();
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("msgrandommatch"));
        QCOMPARE(tickets->count(), 3);
        program.context.currentGame = CurrentGame{18, "Canada Lotto 6/49", 49, 6, 1};
        // A count of 40000 is refused with its own message.
        program.Child<QLineEdit>("Text10")->setText("40000");
        program.Child<QPushButton>("CmdJixuan")->click();
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("msgrandomcount"));
    }
};

QTEST_MAIN(WheelTabTest)
#include "WheelTabTest.moc"
