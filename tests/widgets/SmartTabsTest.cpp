// The media-prediction, smart-pick and prize-check tabs, each built standalone over a
// temporary program folder and driven through their control names.
#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/PlainCaption.h"
#include "app/widgets/Translation.h"
#include "combos/core/CombinationCount.h"
#include "shared/widgets/RecentDrawingPanel.h"
#include "smart/widgets/MediaPredictionTab.h"
#include "smart/widgets/PrizeCheckTab.h"
#include "smart/widgets/SmartPickTab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Members are initialized in declaration order, so folder, prompts and desktop exist before
// context takes them. The game is a 6/49 draw from a pool of 49 with one bonus number, and the
// random source is seeded with 9, so each "random" pick is the same on every run.
struct Fixture {
    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    AppContext context{folder.Path(), prompts, desktop};
    Fixture() {
        context.currentGame = CurrentGame{18, "Lotto 6/49", 49, 6, 1};
        context.makeRandomSource = [] { return MakeSeededRandomSource(9); };
    }
};

// A missing control stops the run at once with its name, rather than leaving a null pointer to
// crash a later step.
template <typename Widget>
Widget* Child(QWidget* parent, const char* name) {
    auto* child = parent->findChild<Widget*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("no control %s", name);
    return child;
}

// With SMART_SHOTS_DIR set (a run under a real display), the tab as the player sees it is
// saved there, for looking at layouts and translations by eye.
void SaveShot(QWidget* tab, const QString& name) {
    // Without the variable nothing is shown, so ordinary runs, with or without a display, are not
    // slowed or changed.
    const QString folder = QString::fromLocal8Bit(qgetenv("SMART_SHOTS_DIR"));
    if (folder.isEmpty()) return;
    tab->resize(1100, 700);
    tab->show();
    // A window that is never exposed gives no picture, so no shot is saved rather than an empty
    // one.
    if (!QTest::qWaitForWindowExposed(tab)) return;
    tab->grab().save(folder + '/' + name + ".png");
}

void Click(QWidget* parent, const char* name) { QTest::mouseClick(Child<QPushButton>(parent, name), Qt::LeftButton); }

}  // namespace

class SmartTabsTest : public QObject {
    Q_OBJECT
private slots:
    // Each tab is built again after each language change and then translated, so the check covers
    // the captions each language really gives.
    void captionsComeFromTheTableInEveryLanguage() {
        Fixture f;
        const QStringList expectedEnglish{"CmdHotCold", "CmdLoadYuce", "CmdLoadZhu"};
        for (const char* language : {"English", "Chinese", "Portugal"}) {
            f.context.localization.SetCurrentLanguage(language);
            MediaPredictionTab media(f.context, nullptr);
            SmartPickTab pick(f.context, nullptr);
            PrizeCheckTab prize(f.context, nullptr);
            for (QWidget* tab : std::initializer_list<QWidget*>{&media, &pick, &prize}) {
                TranslateWindow(tab, f.context.localization);
                for (const QString& name : TranslatableNames(tab)) {
                    // Every translatable control name must have a key in the table for each of the
                    // three languages; the message names the control and language that lack one.
                    QVERIFY2(f.context.localization.Table().HasKey(language, name.toStdString()),
                             qPrintable(name + " / " + language));
                }
            }
            QCOMPARE(Child<QPushButton>(&pick, "CmdHotCold")->text(), f.context.localization.Text("CmdHotCold"));
            // Classifying first fills the hot and cold groups, so the saved shot shows them
            // filled.
            pick.ClassifyHotCold();
            SaveShot(&media, QStringLiteral("media-%1").arg(language));
            SaveShot(&pick, QStringLiteral("pick-%1").arg(language));
            SaveShot(&prize, QStringLiteral("prize-%1").arg(language));
            // A caption still equal to the control's own name would mean the lookup fell back to
            // the key.
            QVERIFY(Child<QPushButton>(&media, "CmdLoadYuce")->text() != QStringLiteral("CmdLoadYuce"));
        }
    }

    void hotColdClassifiesTicksAtRandomAndSendsToThePad() {
        Fixture f;
        SmartPickTab tab(f.context, nullptr);
        QSignalSpy sent(&tab, &SmartPickTab::NumbersToPad);
        // Picking from the groups is refused until the numbers are classified.
        QVERIFY(!Child<QPushButton>(&tab, "CmdHotColdXuan")->isEnabled());
        Click(&tab, "CmdHotCold");
        QVERIFY(Child<QPushButton>(&tab, "CmdHotColdXuan")->isEnabled());
        int visible = 0;
        // Check boxes are counted as visible to the tab, so the count works even though the tab is
        // never shown.
        for (QCheckBox* box : ControlArray<QCheckBox>(&tab, "CheckHot")) visible += box->isVisibleTo(&tab) ? 1 : 0;
        QVERIFY(visible >= 49);  // every number of the pool sits in some group
        Click(&tab, "CmdHotColdXuan");
        const QString ticked = Child<QLineEdit>(&tab, "Text19")->text();
        QCOMPARE(ticked.split(' ').size(), 8);  // 4 hot, 1 cold, 3 warm
        Click(&tab, "CmdChuansong2");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).value<QList<int>>().size(), 8);
        SaveShot(&tab, "pick-hotcold-ticked");

        // A wanted count above its group changes no tick and names the group and its size.
        Child<QLineEdit>(&tab, "Text13")->setText("60");
        Click(&tab, "CmdHotColdXuan");
        QCOMPARE(Child<QLineEdit>(&tab, "Text19")->text(), ticked);
        QCOMPARE(f.prompts.messages.size(), std::size_t{1});
        const QString said = f.prompts.messages.back().text;
        // Only the first 20 characters are compared: the text past them depends on the group's
        // size, which the test does not work out.
        const QString expectedStart = f.context.localization.Text("msggrouptoomany")
                                          .arg(f.context.localization.Text("LabHotNum"))
                                          .arg(60)
                                          .left(20);
        QVERIFY2(said.startsWith(expectedStart) && said.contains("60"), qPrintable(said));

        // After a switch to a smaller game, ticks above its pool are not sent.
        ControlAt<QCheckBox>(&tab, "CheckHot", 45)->setChecked(true);
        f.context.currentGame = CurrentGame{24, "small", 35, 5, 0};
        tab.FitToGame();
        Click(&tab, "CmdChuansong2");
        for (int number : sent.last().at(0).value<QList<int>>()) QVERIFY(number <= 35);
    }

    void intelligentPickShowsAndSendsTheResult() {
        Fixture f;
        SmartPickTab tab(f.context, nullptr);
        QSignalSpy sent(&tab, &SmartPickTab::NumbersToPad);
        Click(&tab, "CmdChuansong");
        // Sending before any pick emits nothing; the message names the picking button with its
        // caption made plain.
        QCOMPARE(sent.size(), 0);  // nothing picked yet: the message says which button comes first
        QCOMPARE(f.prompts.messages.size(), std::size_t{1});
        QCOMPARE(f.prompts.messages.back().text, f.context.localization.Text("msgpickfirst")
                                                     .arg(PlainCaption(f.context.localization.Text("CmdZhineng"))));
        // Positions 1 to 6 of the panel take the numbers 1 to 6; position 0 takes a value of its
        // own.
        for (int position = 1; position <= 6; ++position) {
            ControlAt<QLineEdit>(tab.Panel(), "Text9", position)->setText(QString::number(position));
        }
        ControlAt<QLineEdit>(tab.Panel(), "Text9", 0)->setText("2024001");
        Click(&tab, "CmdZhineng");
        const QString shown = Child<QPlainTextEdit>(&tab, "Text16")->toPlainText();
        // The result begins with its count, 29, and the word from message26, then the numbers
        // picked, on the next line.
        QVERIFY2(shown.startsWith("29 " + f.context.localization.Text("message26") + "\n1 2 3 4 5 6 7 8 9 11"),
                 qPrintable(shown));
        Click(&tab, "CmdChuansong");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).value<QList<int>>().size(), 29);
        SaveShot(&tab, "pick-intelligent");
    }

    void mediaTabLoadsExtractsCombinesFiltersAndSaves() {
        Fixture f;
        f.folder.WriteFile("p.txt", "(1) 03 07 12 25 33 41\r\n07 12 18 25 40 44+05\r\n");
        MediaPredictionTab tab(f.context, nullptr);
        // Extraction stays disabled until predictions are loaded.
        QVERIFY(!Child<QPushButton>(&tab, "Cmdtiqu")->isEnabled());
        f.prompts.files = {f.folder.FilePath("p.txt")};
        Click(&tab, "CmdLoadYuce");
        auto* predictions = Child<QListWidget>(&tab, "List3");
        QCOMPARE(predictions->count(), 2);
        // The second line's "+05" is not kept: the row shows six numbers joined by commas.
        QCOMPARE(predictions->item(1)->text(), QStringLiteral("07,12,18,25,40,44"));
        Click(&tab, "Cmdtiqu");
        // The union of both predictions without the bonus: 3, 7, 12, 25, 33, 41 and 7, 12, 18, 25,
        // 40, 44 give nine distinct numbers, sorted.
        QCOMPARE(Child<QLineEdit>(&tab, "Text4")->text(), QStringLiteral("3,7,12,18,25,33,40,41,44"));
        Click(&tab, "CmdInput");
        QCOMPARE(Child<QListWidget>(&tab, "List2")->count(), 9);
        Click(&tab, "CmdMozuhe");
        // Nine numbers taken six at a time give C(9, 6) = 84 combinations, and the first one is
        // the six smallest.
        QCOMPARE(tab.List().ShownCount(), 84);
        QCOMPARE(Child<QListWidget>(&tab, "List2")->item(0)->text(), QStringLiteral("(1) 03 07 12 18 25 33"));
        Click(&tab, "CmdMostart");
        // Filtering runs as background work, so the test waits before reading the result.
        tab.Work()->Wait();
        QVERIFY(tab.List().FilteredShown());
        // Once filtered, combining again is disabled.
        QVERIFY(!Child<QPushButton>(&tab, "CmdMozuhe")->isEnabled());
        const QString report = Child<QLineEdit>(&tab, "Text5")->text();
        SaveShot(&tab, "media-filtered");
        QVERIFY2(report.startsWith(f.context.localization.Text("message22")), qPrintable(report));

        // Save, then a second save over the same file asks first.
        const QString out = f.folder.FilePath("out.txt");
        f.prompts.files = {out};
        Click(&tab, "CmdSave3");
        tab.Work()->Wait();
        const QByteArray saved = f.folder.ReadFile("out.txt");
        // One "\r\n" per line shows that every combination shown was saved, and nothing more.
        QCOMPARE(saved.count("\r\n"), tab.List().ShownCount());
        f.prompts.files = {out};
        // The overwrite question is declined, so the second save writes nothing.
        f.prompts.answers = {false};
        Click(&tab, "CmdSave3");
        QCOMPARE(f.prompts.questions.size(), std::size_t{1});

        // A cancelled dialog does nothing; an unreadable or too long prediction file is named.
        f.prompts.files = {QString()};
        Click(&tab, "CmdLoadYuce");
        // A cancelled dialog leaves the two predictions loaded earlier.
        QCOMPARE(predictions->count(), 2);
        QByteArray longLine;
        for (int i = 1; i <= 61; ++i) longLine += QByteArray::number(i) + ' ';
        f.folder.WriteFile("long.txt", "01 02\r\n" + longLine + "\r\n");
        f.prompts.files = {f.folder.FilePath("long.txt")};
        Click(&tab, "CmdLoadYuce");
        QCOMPARE(predictions->count(), 2);
        // The message names the file and the first line that is too long.
        QCOMPARE(f.prompts.messages.back().text,
                 f.folder.FilePath("long.txt") + ' ' + f.context.localization.Text("msgpredictionline").arg(2));
        // A number beyond any game's is named as the file holds it, with its line.
        f.folder.WriteFile("huge.txt", "01 02\r\n03 99999999999\r\n");
        f.prompts.files = {f.folder.FilePath("huge.txt")};
        Click(&tab, "CmdLoadYuce");
        QCOMPARE(predictions->count(), 2);
        QCOMPARE(f.prompts.messages.back().text,
                 f.folder.FilePath("huge.txt") + ' ' +
                     f.context.localization.Text("msgpredictionnumber").arg(2).arg("99999999999"));
    }

    void mediaNumberBoxRefusesNumbersOutsideThePoolAndSkipsEmptyPieces() {
        Fixture f;
        MediaPredictionTab tab(f.context, nullptr);
        auto* box = Child<QLineEdit>(&tab, "Text4");
        auto* list = Child<QListWidget>(&tab, "List2");
        box->setText("12,3,,12,,");
        Click(&tab, "CmdInput");
        // "12,3,,12,," gives three pieces once the empty ones are skipped; the box is rewritten
        // sorted, as "3,12,12", and the repeated 12 is kept.
        QCOMPARE(list->count(), 3);
        QCOMPARE(box->text(), QStringLiteral("3,12,12"));
        QVERIFY(f.prompts.messages.empty());
        // 99 in a 6/49 game: named, the box keeps what was typed, the earlier list stays.
        box->setText("99,1,2,3,4,5,0");
        Click(&tab, "CmdInput");
        QCOMPARE(f.prompts.messages.size(), std::size_t{1});
        // Both 99 and 0 fall outside 1 to 49, and they are listed in the order typed.
        QCOMPARE(f.prompts.messages.back().text, f.context.localization.Text("msgmediaoutside").arg(49).arg("99, 0"));
        QCOMPARE(box->text(), QStringLiteral("99,1,2,3,4,5,0"));
        QCOMPARE(list->count(), 3);
        // The list still holds the earlier input, sorted and shown with two digits.
        QCOMPARE(list->item(0)->text(), QStringLiteral("03"));
        SaveShot(&tab, "media-outside");

        // A ticket file without tickets shows page 0 of 0, not 1 of 0.
        f.folder.WriteFile("none.txt", "\r\n");
        f.prompts.files = {f.folder.FilePath("none.txt")};
        Click(&tab, "CmdLoad");
        QCOMPARE(tab.List().ShownCount(), 0);
        QCOMPARE(Child<QLineEdit>(&tab, "Text17")->text(), QStringLiteral("0"));
        QVERIFY(Child<QLabel>(&tab, "Lab0ye2")->text().startsWith("0 "));
    }

    void mediaFilterCancelKeepsThePreviousList() {
        Fixture f;
        QByteArray file;
        for (int i = 0; i < 1000; ++i) {
            // Each line has six numbers between 1 and 42, so every prediction fits the tab's
            // bounds.
            for (int k = 0; k < 6; ++k) file += QByteArray::number(1 + (i * 7 + k * 5) % 42) + ' ';
            file += "\r\n";
        }
        f.folder.WriteFile("p.txt", file);
        f.context.currentGame = CurrentGame{30, "big", 80, 6, 0};  // 63 numbers need a pool that large
        MediaPredictionTab tab(f.context, nullptr);
        f.prompts.files = {f.folder.FilePath("p.txt")};
        Click(&tab, "CmdLoadYuce");
        QStringList numbers;
        // 63 numbers and bounds every row meets: each row is tested against all 1000
        // predictions, a run long enough that Cancel always comes first.
        for (int n = 1; n <= 63; ++n) numbers << QString::number(n);
        Child<QLineEdit>(&tab, "Text4")->setText(numbers.join(','));
        Child<QLineEdit>(&tab, "Text6")->setText("0");
        Child<QLineEdit>(&tab, "Text15")->setText("6");
        Click(&tab, "CmdInput");
        Click(&tab, "CmdMozuhe");
        // C(63, 6) = 67,945,521 combinations are shown before the run starts.
        QCOMPARE(tab.List().ShownCount(), static_cast<std::int64_t>(BinomialCoefficient(63, 6)));
        Click(&tab, "CmdMostart");
        // Cancel is visible only while the run lasts.
        QVERIFY(Child<QPushButton>(&tab, "CmdCancel")->isVisibleTo(&tab));
        SaveShot(&tab, "media-running");
        Click(&tab, "CmdCancel");
        tab.Work()->Wait();
        // A cancelled run leaves the list unfiltered, with its full count, and the status line
        // says it was cancelled.
        QVERIFY(!tab.List().FilteredShown());
        QCOMPARE(tab.List().ShownCount(), static_cast<std::int64_t>(BinomialCoefficient(63, 6)));
        QCOMPARE(Child<QLineEdit>(&tab, "Text5")->text(), f.context.localization.Text("msgcancelled"));
    }

    void prizeCheckListsHitsAndShowsTheSummary() {
        Fixture f;
        f.folder.WriteFile("t.txt", "(1) 03 11 20 25 40 41\r\n\r\n(3) 01 02 03 04 05 06+11\r\n");
        PrizeCheckTab tab(f.context, nullptr);
        // The tab is shown, because the checks below compare which of the two views is visible.
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // The check is run before any ticket is loaded.
        Click(&tab, "CmdCheck");  // nothing loaded: nothing happens
        QVERIFY(f.prompts.messages.empty());
        f.prompts.files = {f.folder.FilePath("t.txt")};
        Click(&tab, "CmdLoadZhu");
        tab.Work()->Wait();
        // The empty line between the tickets still counts, so three rows.
        QCOMPARE(tab.TicketView()->model()->rowCount(), 3);
        QVERIFY(tab.TicketView()->isVisible());
        QVERIFY(!tab.ResultView()->isVisible());
        const int numbers[] = {3, 11, 17, 25, 33, 41};
        for (int position = 1; position <= 6; ++position) {
            QLineEdit* box = ControlAt<QLineEdit>(tab.Panel(), "Text7", position);
            box->clear();
            // Typing with keys, not setText, marks the numbers as typed by the player; the summary
            // depends on that.
            QTest::keyClicks(box, QString::number(numbers[position - 1]));  // typed by the player
        }
        Click(&tab, "CmdCheck");
        tab.Work()->Wait();
        // The result list takes the ticket list's place.
        QVERIFY(tab.ResultView()->isVisible());
        QVERIFY(!tab.TicketView()->isVisible());
        const Localization& text = f.context.localization;
        const QAbstractItemModel* result = tab.ResultView()->model();
        // Ticket 1, 03 11 20 25 40 41, against 3 11 17 25 33 41 hits 3, 11, 25 and 41: four
        // numbers.
        QCOMPARE(result->index(0, 0).data().toString(), QString("(1) 03 11 20 25 40 41"));
        QCOMPARE(result->index(0, 1).data().toString(),
                 text.Text("message31") + " 4 " + text.CountWord("message26", 4));
        // One hit reads "1 number", not "1 numbers".
        QCOMPARE(result->index(2, 1).data().toString(),
                 text.Text("message31") + " 1 " + text.CountWord("message26", 1));
        // The singular and plural words must differ, except in Chinese.
        QVERIFY(text.CountWord("message26", 1) != text.CountWord("message26", 4) ||
                text.CurrentLanguage() == "Chinese");
        QCOMPARE(f.prompts.messages.size(), std::size_t{1});
        QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Information);
        // A blank after the caption; the boxes were typed over, so the numbers are not
        // reported under the label of the drawing the panel showed.
        const QString summary = f.prompts.messages[0].text;
        QVERIFY2(summary.startsWith(text.Text("message5") + " 3 11 17 25 33 41\r\n" + text.Text("msgprizetyped")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(text.Text("message8") + " 1 " + text.CountWord("msgprizetickets", 1) + "\r\n"),
                 qPrintable(summary));
        QVERIFY2(summary.contains(text.Text("message13") + " 1 " + text.CountWord("msgprizetickets", 1)),
                 qPrintable(summary));
        QVERIFY(!summary.contains(text.Text("message9")));  // tickets, not combinations
        SaveShot(&tab, "prize-checked");

        // A file that cannot be read is named and the list keeps its lines.
        f.prompts.files = {f.folder.FilePath("missing.txt")};
        Click(&tab, "CmdLoadZhu");
        tab.Work()->Wait();
        QCOMPARE(tab.TicketView()->model()->rowCount(), 3);
        // The ticket list keeps the three rows of the earlier load.
        QVERIFY(f.prompts.messages.back().text.contains("missing.txt"));
    }

    // A drawing with a bonus number: the bonus hit is its own column and the summary counts
    // 5 + bonus apart from 5; the drawing is named by its label. The result can show only the
    // winners, the most hits first, and that list is saved as shown.
    void prizeCheckCountsTheBonusAndShowsAndSavesTheWinners() {
        Fixture f;  // Lotto 6/49 with one bonus number
        f.folder.WriteFile("t.txt",
                           "(1) 01 02 03 04 05 40\r\n"
                           "(2) 01 02 03 04 05 07\r\n"
                           "(3) 10 20 30 31 32 33\r\n"
                           "(4) 01 02 03 40 41 42\r\n"
                           "(5) 01 02 03 04 05 06\r\n");
        PrizeCheckTab tab(f.context, nullptr);
        // FitToGame makes the tab take the fixture's game, with its one bonus number, before the
        // check.
        tab.FitToGame();
        tab.show();
        f.prompts.files = {f.folder.FilePath("t.txt")};
        Click(&tab, "CmdLoadZhu");
        tab.Work()->Wait();
        // As the drawing panels show a drawing: set texts, nothing typed.
        RecentDrawingPanel* panel = tab.Panel();
        // The panel's texts are set directly, with no key typed, so the summary names the drawing
        // by its label rather than as typed numbers.
        panel->ShowLabel("2024-06-01");
        panel->ShowNumbers({"01", "02", "03", "04", "05", "06"});
        panel->ShowBonus("7");
        Click(&tab, "CmdCheck");
        tab.Work()->Wait();
        const Localization& text = f.context.localization;
        const QAbstractItemModel* result = tab.ResultView()->model();
        // The bonus adds a third column to the result.
        QCOMPARE(result->columnCount(), 3);
        QCOMPARE(result->headerData(2, Qt::Horizontal).toString(), text.Text("prizecolbonus"));
        // Ticket 2, 01 02 03 04 05 07, holds the bonus 7; ticket 1 holds none, so its cell is
        // empty.
        QCOMPARE(result->index(1, 2).data().toString(), text.Text("prizebonushit"));
        QCOMPARE(result->index(0, 2).data().toString(), QString());
        const QString summary = f.prompts.messages.back().text;
        QVERIFY2(summary.startsWith(text.Text("message5") + " 1 2 3 4 5 6   " + text.Text("msgprizebonus").arg(7) +
                                    "\r\n" + text.Text("msgprizedrawing").arg("2024-06-01")),
                 qPrintable(summary));
        // Tickets 1 and 2 both have five hits, and one of them also has the bonus.
        QVERIFY2(summary.contains(text.Text("message7") + " 2 " + text.CountWord("msgprizetickets", 2) + ' ' +
                                  text.Text("msgprizewithbonus").arg(1)),
                 qPrintable(summary));

        // Winners only, at least 4: tickets 1, 2 and 5, in file order; then most hits first.
        const auto shownTickets = [&] {
            // Each row is reduced to its first three characters, the ticket's label, such as
            // "(1)".
            QStringList tickets;
            for (int row = 0; row < result->rowCount(); ++row)
                tickets << result->index(row, 0).data().toString().left(3);
            return tickets.join(' ');
        };
        // Hits per ticket: (1) 5, (2) 5 plus the bonus, (3) 0, (4) 3, (5) 6.
        QCOMPARE(shownTickets(), QString("(1) (2) (3) (4) (5)"));
        Child<QSpinBox>(&tab, "TxtPrizeLeast")->setValue(4);
        Child<QCheckBox>(&tab, "ChkPrizeWinners")->click();
        tab.Work()->Wait();
        QCOMPARE(shownTickets(), QString("(1) (2) (5)"));
        Child<QCheckBox>(&tab, "ChkPrizeSort")->click();
        tab.Work()->Wait();
        QCOMPARE(shownTickets(), QString("(5) (2) (1)"));  // 6, then 5 + bonus, then 5
        Child<QCheckBox>(&tab, "ChkPrizeWinners")->click();
        tab.Work()->Wait();
        // Without the winners filter the sort still holds: 6, 5 plus the bonus, 5, 3, 0.
        QCOMPARE(shownTickets(), QString("(5) (2) (1) (4) (3)"));

        // The winners filter is turned back on, so only the three winners are saved.
        Child<QCheckBox>(&tab, "ChkPrizeWinners")->click();
        tab.Work()->Wait();
        f.prompts.files = {f.folder.FilePath("winners.txt")};
        Click(&tab, "CmdPrizeSave");
        tab.Work()->Wait();
        const QString hits = text.Text("message31");
        // Each saved line is the ticket, three blanks, the hit count with its word, and for ticket
        // 2 three more blanks and the bonus mark.
        const QString expected = "(5) 01 02 03 04 05 06   " + hits + " 6 " + text.CountWord("message26", 6) + "\r\n" +
                                 "(2) 01 02 03 04 05 07   " + hits + " 5 " + text.CountWord("message26", 5) + "   " +
                                 text.Text("prizebonushit") + "\r\n" + "(1) 01 02 03 04 05 40   " + hits + " 5 " +
                                 text.CountWord("message26", 5) + "\r\n";
        QCOMPARE(QString::fromUtf8(f.folder.ReadFile("winners.txt")), expected);
        QVERIFY(f.prompts.messages.back().text.contains("winners.txt"));
    }

    // While work runs, Cancel and the progress bar take the room kept for them: nothing moves,
    // before, during and after a run.
    void longWorkMovesNoControl() {
        Fixture f;
        std::string lines;
        // 2000 tickets give loading and checking enough work that both still run when the click
        // returns.
        for (int line = 1; line <= 2000; ++line) lines += "(" + std::to_string(line) + ") 01 02 03 04 05 06\r\n";
        f.folder.WriteFile("t.txt", QByteArray::fromStdString(lines));
        PrizeCheckTab prize(f.context, nullptr);
        MediaPredictionTab media(f.context, nullptr);
        for (QWidget* tab : std::initializer_list<QWidget*>{&prize, &media}) {
            tab->resize(900, 600);
            tab->show();
            QVERIFY(QTest::qWaitForWindowExposed(tab));
        }
        const auto geometry = [](QWidget* tab) {
            // Activating the layout first applies any pending change, so the positions read are
            // the ones a player would see.
            tab->layout()->activate();
            QStringList places;
            for (QWidget* control : tab->findChildren<QWidget*>()) {
                // The buttons, shown or keeping their room, and the list shown.
                const bool named = !control->objectName().isEmpty() && !control->objectName().startsWith("qt_");
                const bool button = qobject_cast<QAbstractButton*>(control) != nullptr;
                const bool shownList = qobject_cast<QAbstractItemView*>(control) != nullptr && control->isVisible();
                // Buttons count whether shown or hidden, so Cancel's kept room is measured too;
                // Qt's own "qt_" children and unnamed widgets are skipped.
                if (!named || (!button && !shownList)) continue;
                const QRect at(control->mapTo(tab, QPoint(0, 0)), control->size());
                // List5 takes List4's place when a check ends: the place is what must not move.
                places << QStringLiteral("%1 %2,%3 %4x%5")
                              .arg(button ? control->objectName() : QStringLiteral("the list shown"))
                              .arg(at.x())
                              .arg(at.y())
                              .arg(at.width())
                              .arg(at.height());
            }
            // Sorting makes the comparison independent of the order findChildren returns.
            places.sort();
            return places;
        };
        const QStringList before = geometry(&prize);
        f.prompts.files = {f.folder.FilePath("t.txt")};
        Click(&prize, "CmdLoadZhu");
        QVERIFY(prize.Work()->IsRunning());
        QVERIFY(Child<QPushButton>(&prize, "CmdCancel")->isVisible());
        QCOMPARE(geometry(&prize), before);
        prize.Work()->Wait();
        QCOMPARE(geometry(&prize), before);
        Click(&prize, "CmdCheck");
        QVERIFY(prize.Work()->IsRunning());
        QCOMPARE(geometry(&prize), before);
        prize.Work()->Wait();
        QCOMPARE(geometry(&prize), before);

        // The media tab's run: its status line is emptied as the run starts.
        f.folder.WriteFile("p.txt", "(1) 03 07 12 25 33 41\r\n");
        // Two files are queued: p.txt for the predictions, then t.txt for the tickets.
        f.prompts.files = {f.folder.FilePath("p.txt"), f.folder.FilePath("t.txt")};
        Click(&media, "CmdLoadYuce");
        Click(&media, "CmdLoad");
        // The loads leave text in the status line, so the check that it empties when the run
        // starts means something.
        QVERIFY(!Child<QLineEdit>(&media, "Text5")->text().isEmpty());
        const QStringList mediaBefore = geometry(&media);
        Click(&media, "CmdMostart");
        QVERIFY(media.Work()->IsRunning());
        QCOMPARE(Child<QLineEdit>(&media, "Text5")->text(), QString());
        QCOMPARE(geometry(&media), mediaBefore);
        media.Work()->Wait();
        QCOMPARE(geometry(&media), mediaBefore);
        QVERIFY(!Child<QLineEdit>(&media, "Text5")->text().isEmpty());
    }
};

QTEST_MAIN(SmartTabsTest)
#include "SmartTabsTest.moc"
