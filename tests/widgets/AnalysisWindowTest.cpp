// The analysis window driven offscreen through its controls' names on a temporary program
// folder: tables and charts over the shipped Canada Lotto 6/49 history, entry, deletion,
// import and export with scripted dialogs.

#include "analysis/widgets/AnalysisChart.h"
#include "analysis/widgets/AnalysisWindow.h"
#include "analysis/widgets/StatisticsTableModel.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/PlainCaption.h"
#include "data/core/DrawDatabase.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <optional>
#include <variant>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Game ids used as cpid in FL_Issue. The one with shipped drawings gives the whole-history tests
// their 4210 rows; the empty one starts each run with no drawings.
constexpr std::int32_t kCanadaLotto649 = 18;
constexpr std::int32_t kEmptyGame = 7;  // Taiwan Lotto 6/49: no shipped drawings

// The drawing database is opened, or created, in the temporary folder before the context and
// window exist. A failure calls qFatal and ends the whole test run. The optionals fix the
// construction order and let a test destroy and rebuild the window after a language change.
// Destruction runs in reverse: window, then context, then store.
struct AnalysisRun {
    explicit AnalysisRun(std::int32_t cpid = kEmptyGame) {
        auto opened = OpenDrawDatabase(folder.Path());
        if (!opened) qFatal("cannot create the drawing database: %s", opened.error().message.c_str());
        store.emplace(std::move(*opened));
        context.emplace(folder.Path(), prompts, desktop);
        context->currentGame = CurrentGame{cpid, "", 49, 6, 1};
        window.emplace(*context);
    }

    QString Text(const char* key) const { return context->localization.Text(key); }
    template <typename Control = QWidget>
    Control* Find(const char* name) const {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }
    // Elements of the Text7 entry array. The tests use index 0 for the drawing's label, 1 for its
    // numbers and 2 for one more number.
    QLineEdit* Entry(int index) const { return ControlAt<QLineEdit>(&*window, "Text7", index); }
    void Click(const char* name) const { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    // A toolbar button by its key.
    void Command(const char* key) const { Find<QAction>(key)->trigger(); }
    // Writes a drawing straight into FL_Issue, bypassing the window, with an empty result2. The
    // window sees it only when it next reads the table.
    void Store(const std::string& label, const std::string& result) {
        (void)store->Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, '')",
                             {std::int64_t{context->currentGame.cpid}, label, result});
    }
    // Counts only the current game's rows, so a test that changes cpid reads a different count.
    int Count() const {
        auto rows = store->Query("SELECT count(*) AS n FROM FL_Issue WHERE cpid = ?",
                                 {std::int64_t{context->currentGame.cpid}});
        return static_cast<int>(rows->Number("n"));
    }
    // Returns an empty string when no message has been shown yet.
    QString LastMessage() const { return prompts.messages.empty() ? QString() : prompts.messages.back().text; }

    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    std::optional<Database> store;
    std::optional<AppContext> context;
    std::optional<AnalysisWindow> window;
};

}  // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithCaptionsTheSavedCountAndThePicture() {
        AnalysisRun run;
        AnalysisWindow& window = *run.window;
        QCOMPARE(window.objectName(), QString("frmfenxi"));
        QCOMPARE(window.windowTitle(), run.Text("msgToolbar1"));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(run.Find<QPushButton>("CmdAddDrawn")->text(), run.Text("CmdAddDrawn"));
        QCOMPARE(run.Find<QPushButton>("CmdHotCold")->text(), run.Text("cmdhotcold"));
        QCOMPARE(run.Find<QCheckBox>("CheckValue")->text(), run.Text("checkdisp"));
        // Toolbar: keys in order, spacers at positions 1, 4, 7, 10 and 12, captions by key.
        QStringList layout;
        for (QAction* action : run.Find<QToolBar>("Toolbar1")->actions()) {
            layout << (action->isSeparator() ? QString("|") : action->objectName());
        }
        QCOMPARE(layout, QStringList({"|", "fenxi", "fenxi2", "|", "fenbu", "ChartDisp", "tongji", "|", "daoru",
                                      "daochu", "|", "dayin", "|", "guanbi"}));
        QCOMPARE(run.Find<QAction>("dayin")->text(), run.Text("msgToolbar9"));
        QCOMPARE(run.Find<QAction>("ChartDisp")->text(), run.Text("msgToolbar7"));
        // No qishu.inc: the count is empty, the picture shows, grid and chart wait.
        window.show();
        QCOMPARE(run.Find<QLineEdit>("Text1")->text(), QString());
        QVERIFY(run.Find("Image1")->isVisible());
        QVERIFY(!run.Find("MSFlexGrid")->isVisible());
        QVERIFY(!run.Find("TChart1")->isVisible());
        QVERIFY(!run.Find("CmdSum")->isVisible());
        // Letters are not typed into the count.
        QLineEdit* count = run.Find<QLineEdit>("Text1");
        // The box keeps only digits, so typing "a1b2" leaves "12".
        QTest::keyClicks(count, "a1b2");
        QCOMPARE(count->text(), QString("12"));
        // Showing the charts saves the count to qishu.inc with a CRLF ending.
        run.Command("ChartDisp");
        QCOMPARE(run.folder.ReadFile("qishu.inc"), QByteArray("12\r\n"));
        QVERIFY(!run.Find("Image1")->isVisible());
        QVERIFY(run.Find("TChart1")->isVisible());
        QVERIFY(run.Find("CmdKuadu")->isVisible());
        // Closed by its close box: a changed count is not saved; the next window shows the saved one.
        count->setText("40");
        window.close();
        AnalysisWindow again(*run.context);
        QCOMPARE(again.findChild<QLineEdit*>("Text1")->text(), QString("12"));
    }

    // In every language the window's least size fits a 1024 x 720 screen, and at that size every
    // caption and button of the entry row, the table and the charts shows whole, inside the
    // window and clear of its neighbours.
    void everyCaptionShowsWholeAtTheLeastSizeInEveryLanguage() {
        // Faults from every language and view are gathered and reported together at the end, so
        // one run lists them all instead of stopping at the first.
        QStringList faults;
        for (const char* language : {"English", "Chinese", "Portugal"}) {
            AnalysisRun run;
            // The window is destroyed before the language changes and rebuilt after, so its
            // captions are sized in that language from the start.
            run.window.reset();
            run.context->localization.SetCurrentLanguage(language);
            run.window.emplace(*run.context);
            AnalysisWindow& window = *run.window;
            // Clearing the maximized state lets the resize to the minimum size hint take effect.
            window.setWindowState(Qt::WindowNoState);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QSize least = window.minimumSizeHint();
            QVERIFY2(least.width() <= 1024 && least.height() <= 720,
                     qPrintable(QStringLiteral("%1: %2x%3").arg(language).arg(least.width()).arg(least.height())));
            window.resize(least);
            for (const char* view : {"fenxi", "ChartDisp"}) {
                run.Command(view);
                QCoreApplication::processEvents();
                // Activating the layout applies geometries at the least size before anything is
                // measured.
                window.layout()->activate();
                QList<QRect> captions;
                for (QWidget* control : window.centralWidget()->findChildren<QWidget*>()) {
                    if (!control->isVisible()) continue;
                    const QString name = QStringLiteral("%1 %2 %3").arg(language, view, control->objectName());
                    // Each control's rectangle is mapped into window coordinates, so controls
                    // nested in different parents can be compared with the window and with each
                    // other.
                    const QRect shown(control->mapTo(&window, QPoint(0, 0)), control->size());
                    if (!window.rect().contains(shown)) faults << name + " outside the window";
                    if (auto* label = qobject_cast<QLabel*>(control)) {
                        // A word-wrapped label is whole when the height it needs at its width fits
                        // its height. Any other label is whole when it is at least as wide as its
                        // size hint.
                        const bool whole = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                             : label->width() >= label->sizeHint().width();
                        if (!whole) faults << name + " cut: " + label->text();
                        // Each visible label is checked against the labels already seen, so every
                        // overlapping pair is reported once.
                        for (const QRect& other : captions) {
                            if (other.intersects(shown)) faults << name + " over another caption";
                        }
                        captions << shown;
                    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
                        if (check->width() < check->sizeHint().width()) faults << name + " cut: " + check->text();
                    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                        // The style's least button width is wider than a short caption needs.
                        const int needed = button->fontMetrics().horizontalAdvance(button->text()) +
                                           2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
                        // The needed width is the text's advance plus the style's button margin on
                        // both sides.
                        if (button->width() < needed) faults << name + " cut: " + button->text();
                    }
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A count of 99999 is more than the 4210 shipped drawings, so every table holds all drawings
    // plus one footer row. Each table has its own column count: 13, 12 and 50.
    void tablesOverTheWholeShippedHistory() {
        AnalysisRun run(kCanadaLotto649);
        run.window->show();
        run.Find<QLineEdit>("Text1")->setText("99999");
        const struct {
            const char* key;
            int columns;
        } tables[] = {{"fenxi", 13}, {"fenxi2", 12}, {"fenbu", 50}};
        for (const auto& table : tables) {
            QElapsedTimer timer;
            timer.start();
            run.Command(table.key);
            qInfo("%s over 4210 drawings: %lld ms", table.key, static_cast<long long>(timer.elapsed()));
            StatisticsTableModel* model = run.window->TableModel();
            QCOMPARE(model->rowCount(), 4210 + 1);
            QCOMPARE(model->columnCount(), table.columns);
            QVERIFY(run.Find("MSFlexGrid")->isVisible());
            QVERIFY(!run.Find("TChart1")->isVisible());
            // The footer repeats the headings.
            QCOMPARE(model->data(model->index(4210, 1), Qt::DisplayRole).toString(), model->HeadingText(1));
        }
        // The window keeps one model and refills it for each table, so this pointer stays valid
        // across the commands below.
        StatisticsTableModel* model = run.window->TableModel();
        QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString().isEmpty(), false);
        run.Command("fenxi2");
        // Column 8 of fenxi2 carries a range heading, not a translated key.
        QCOMPARE(model->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QString("33-49"));
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), run.Text("mestable14"));
        // Count 36 on the whole history: the last 36 drawings, oldest first.
        run.Find<QLineEdit>("Text1")->setText("36");
        run.Command("fenxi");
        QCOMPARE(model->rowCount(), 37);
    }

    // Two drawings with sums 21 (1+…+6) and 42 (2+4+…+12). Their average (21+42)/2 = 31.5 appears
    // in the title with the locale's decimal point.
    void chartsShowValuesAveragesAndColours() {
        AnalysisRun run;
        run.Store("2008001", "01 02 03 04 05 06");
        run.Store("2008002", "02 04 06 08 10 12");
        run.window->show();
        run.Command("ChartDisp");
        run.Click("CmdSum");
        AnalysisChart* chart = run.window->Chart();
        QCOMPARE(chart->Title(), run.Text("pingjunzhi") + "31" + QLocale().decimalPoint() + "5");
        QCOMPARE(chart->LinePoints().size(), std::size_t{2});
        QCOMPARE(chart->LinePoints()[0].value, 21.0);
        QCOMPARE(chart->LinePoints()[1].value, 42.0);
        QCOMPARE(chart->LinePoints()[1].label, QString("2008002"));
        // The span of the second drawing is 12 - 2 = 10.
        run.Click("CmdKuadu");
        QCOMPARE(chart->LinePoints()[1].value, 10.0);
        // The marks follow the check box, and a new chart keeps the setting.
        QCheckBox* marks = run.Find<QCheckBox>("CheckValue");
        QVERIFY(chart->MarksVisible());
        marks->click();
        QVERIFY(!chart->MarksVisible());
        run.Click("CmdHotCold");
        QVERIFY(!chart->MarksVisible());
        marks->click();
        QVERIFY(chart->MarksVisible());
        QCOMPARE(chart->Title(), PlainCaption(run.Text("cmdhotcold")));  // the button's access key stays on the button
        QVERIFY(!chart->Title().contains('&'));
        // A bar for each number of the pool, none for "number 0".
        QCOMPARE(chart->BarPoints().size(), std::size_t{49});
        QCOMPARE(chart->BarPoints().front().label, QString("1"));
        // Bar index 11 is number 12. It appears only in the newest drawing, and that bar is
        // yellow.
        QCOMPARE(chart->BarPoints()[11].colour, QColor(255, 255, 0));  // 12, in the newest drawing
        // The legend names the colours shown, in the language's words.
        QStringList legend;
        for (QLegendMarker* marker : chart->chart()->legend()->markers()) {
            if (marker->isVisible()) legend << marker->label();
        }
        QVERIFY(chart->chart()->legend()->isVisible());
        QVERIFY2(legend.contains(run.Text("chartnewest")) && legend.contains(run.Text("chartcold")),
                 qPrintable(legend.join(", ")));
        // The hot/cold chart draws only bars, so the line series is empty.
        QCOMPARE(chart->LinePoints().size(), std::size_t{0});
        // With no drawings the title is the caption alone.
        run.context->currentGame.cpid = 999;
        run.Click("CmdSum");
        QCOMPARE(chart->Title(), run.Text("pingjunzhi"));
    }

    // A heading click sorts the drawings by that column, numbers by value, the footer staying
    // last; Ctrl+A and Ctrl+C (or the context menu's Copy) copy tab-separated text.
    void tableHeadingsSortAndTheSelectionCopies() {
        // The sums 21, 194 and 27 are stored out of order, so sorting by value and sorting as text
        // give different orders.
        AnalysisRun run;
        run.Store("2008001", "01 02 03 04 05 06");  // sum 21
        run.Store("2008002", "10 20 30 40 45 49");  // sum 194
        run.Store("2008003", "02 03 04 05 06 07");  // sum 27
        run.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*run.window));
        run.Command("fenxi");
        QTableView* grid = run.window->TableView();
        StatisticsTableModel* model = run.window->TableModel();
        // Cells are read through the view's model, so they come in sorted order. The row count
        // comes from the table model, which has the same rows.
        const auto column = [&](int shown) {
            QStringList texts;
            for (int row = 0; row < model->rowCount(); ++row)
                texts << grid->model()->index(row, shown).data().toString();
            return texts.join(' ');
        };
        QHeaderView* header = grid->horizontalHeader();
        // The click lands 5 px inside the section's left edge, halfway down the header.
        const auto clickHeading = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        clickHeading(3);  // the sum: 21 < 27 < 194 by value, not "194" < "21" as text
        QCOMPARE(column(3), "21 27 194 " + model->HeadingText(3));
        // A second click on the same heading reverses the order. Column 0 shows whole rows move
        // with the sum.
        clickHeading(3);
        QCOMPARE(column(3), "194 27 21 " + model->HeadingText(3));
        QCOMPARE(column(0), "2008002 2008003 2008001 " + model->HeadingText(0));

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // SkipEmptyParts drops the piece after the trailing newline. Four lines remain: the
        // headings and the three drawings.
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);  // the headings first, then the drawings as shown
        QCOMPARE(lines[0].split('\t').size(), model->columnCount());
        QCOMPARE(lines[0].split('\t')[3], model->HeadingText(3));
        QCOMPARE(lines[1].split('\t')[0], QString("2008002"));
        QCOMPARE(lines[1].split('\t')[1], QString("10 20 30 40 45 49"));

        // Two cells of one row from the context menu's Copy.
        grid->clearSelection();
        // After the descending sort, shown row 2 is 2008001. Selecting columns 0 and 3 copies its
        // label and its sum, 21, as one tab-separated line.
        grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select);
        grid->selectionModel()->select(grid->model()->index(2, 3), QItemSelectionModel::Select);
        QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* copy = nullptr;
        for (QAction* action : grid->actions()) {
            if (action->text() == run.Text("CmdStatCopy")) copy = action;
        }
        QVERIFY(copy != nullptr);
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("2008001\t21\n"));

        // The distribution table's first heading comes from the table, like the others.
        run.Command("fenbu");
        QCOMPARE(model->HeadingText(0), run.Text("mestable20"));
        // A sort indicator of -1 means the freshly built table carries no sort over from the
        // previous one.
        QCOMPARE(header->sortIndicatorSection(), -1);  // a new table in the drawings' order
    }

    // The timings only go to the log. The checks that follow are on the last chart, the AC values:
    // a line point for each of the 4210 drawings and no bars.
    void chartsOverTheWholeShippedHistory() {
        AnalysisRun run(kCanadaLotto649);
        run.window->show();
        run.Find<QLineEdit>("Text1")->setText("99999");
        run.Command("ChartDisp");
        for (const char* button : {"CmdSum", "CmdHotCold", "CmdAcValue"}) {
            QElapsedTimer timer;
            timer.start();
            run.Click(button);
            QCoreApplication::processEvents();
            qInfo("%s over 4210 drawings: %lld ms", button, static_cast<long long>(timer.elapsed()));
        }
        QCOMPARE(run.window->Chart()->BarPoints().size(), std::size_t{0});
        QCOMPARE(run.window->Chart()->LinePoints().size(), std::size_t{4210});
    }

    void entryChecksWhatItStoresAndTellsTheMainWindow() {
        AnalysisRun run;
        run.window->show();
        // The spy counts DrawingsChanged. It must rise only when a drawing is actually stored or
        // deleted.
        QSignalSpy changed(&*run.window, &AnalysisWindow::DrawingsChanged);
        // An empty label or empty numbers: the message says which is missing, nothing stored.
        run.Entry(1)->setText("01 02 03 04 05 06");
        run.Click("CmdAddDrawn");
        QCOMPARE(run.LastMessage(), run.Text("msgentrylabel"));
        run.Entry(0)->setText("2008-05-03");
        run.Entry(1)->setText("");
        run.Click("CmdAddDrawn");
        // The numbers message is filled with 6 and 49 in the same way whether the numbers are
        // missing or out of range.
        QCOMPARE(run.LastMessage(), run.Text("msgentrynumbers").arg(6).arg(49));
        QCOMPARE(run.Count(), 0);
        // Wrong numbers: a message, focus on the numbers, nothing stored.
        run.Entry(0)->setText("2008-05-03");
        run.Entry(1)->setText("01 02 03 04 05 50");
        run.Click("CmdAddDrawn");
        QCOMPARE(run.LastMessage(), run.Text("msgentrynumbers").arg(6).arg(49));
        QCOMPARE(run.Count(), 0);
        QCOMPARE(changed.count(), 0);
        run.Entry(1)->setText("01 02 03 04 05 06");
        // With a label and valid numbers the drawing is stored, the information message shows, and
        // the signal fires once.
        run.Entry(2)->setText("07");
        run.Click("CmdAddDrawn");
        QCOMPARE(run.LastMessage(), run.Text("message32"));
        QVERIFY(run.prompts.messages.back().icon == Prompts::Icon::Information);
        QCOMPARE(run.Count(), 1);
        QCOMPARE(changed.count(), 1);
        // The same date again is refused.
        run.Entry(0)->setText("39571");
        run.Click("CmdAddDrawn");
        QCOMPARE(run.LastMessage(), run.Text("msgentryexists"));
        QCOMPARE(run.Count(), 1);

        QLineEdit* label = run.Find<QLineEdit>("Text2");
        label->setText("2008-05-04");
        // Deleting a date that is not stored gives msgdeletenone and changes nothing. Deleting the
        // stored date removes it and fires the signal a second time.
        run.Click("CmdDelete");
        QCOMPARE(run.LastMessage(), run.Text("msgdeletenone"));
        label->setText("2008-05-03");
        run.Click("CmdDelete");
        QCOMPARE(run.LastMessage(), run.Text("message33"));
        QCOMPARE(run.Count(), 0);
        QCOMPARE(changed.count(), 2);

        run.Store("1", "01 02 03 04 05 06");
        run.Store("2", "01 02 03 04 05 06");
        // Answers are taken in order. The first click gets No and keeps both rows; the second gets
        // Yes and deletes them.
        run.prompts.answers = {false, true};
        run.Click("CmdDeleteAll");
        QCOMPARE(run.prompts.questions.back().text, run.Text("message34"));
        QCOMPARE(run.Count(), 2);
        run.Click("CmdDeleteAll");
        QCOMPARE(run.Count(), 0);
    }

    // Under a Portuguese locale the panels show 31/05/2024: typed that way it is a date; a label
    // that is no date is stored only after the user agreed to keep it as text.
    void typedLabelsAreDatesAsShownAndTextOnlyAfterAQuestion() {
        // The default locale is saved here and set back at the end, so later tests in this
        // executable see the original locale.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        AnalysisRun run;
        run.window->show();
        auto labels = [&run] {
            QStringList stored;
            auto rows = run.store->Query("SELECT lotissue FROM FL_Issue WHERE cpid = ? ORDER BY rowid",
                                         {std::int64_t{run.context->currentGame.cpid}});
            for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext())
                stored << QString::fromStdString(rows->Text("lotissue"));
            return stored;
        };
        run.Entry(0)->setText("31/05/2024");
        run.Entry(1)->setText("01 02 03 04 05 06");
        run.Click("CmdAddDrawn");
        QCOMPARE(run.prompts.questions.size(), std::size_t{0});
        // A date typed in the locale's form is stored without any question, as the number 45443.
        QCOMPARE(labels(), QStringList({"45443"}));

        run.Entry(0)->setText("Sorteio A");
        // A label that is not a date triggers one question, which names the label and shows a date
        // in the locale's form. Answering No stores nothing.
        run.prompts.answers = {false};
        run.Click("CmdAddDrawn");
        QCOMPARE(run.prompts.questions.size(), std::size_t{1});
        const QString question = run.prompts.questions.back().text;
        QVERIFY2(question.contains("Sorteio A") && question.contains(run.Text("msgtextlabelafter")) &&
                     question.contains("31/05/2024"),
                 qPrintable(question));
        QCOMPARE(labels(), QStringList({"45443"}));  // No keeps nothing
        run.prompts.answers = {true};
        run.Click("CmdAddDrawn");
        QCOMPARE(labels(), QStringList({"45443", "Sorteio A"}));

        // The delete box reads the same forms.
        run.Find<QLineEdit>("Text2")->setText("2024-05-31");
        run.Click("CmdDelete");
        QCOMPARE(labels(), QStringList({"Sorteio A"}));

        // The import asks once for all its text labels before storing anything.
        run.folder.WriteFile("typed.txt",
                             "01/06/2024 01 02 03 04 05 06\nExtra1 11 12 13 14 15 16\n"
                             "Extra2 21 22 23 24 25 26\n");
        run.prompts.files = {run.folder.FilePath("typed.txt")};
        run.prompts.answers = {false};
        run.Command("daoru");
        QVERIFY(run.prompts.questions.back().text.contains("Extra1"));
        QVERIFY(run.prompts.questions.back().text.startsWith("2 "));
        QCOMPARE(labels(), QStringList({"Sorteio A"}));
        run.prompts.files = {run.folder.FilePath("typed.txt")};
        run.prompts.answers = {true};
        run.Command("daoru");
        QCOMPARE(labels(), QStringList({"Sorteio A", "45444", "Extra1", "Extra2"}));
        QLocale::setDefault(before);
    }

    void importAndExportThroughTheFileDialogs() {
        AnalysisRun run;
        run.window->show();
        run.Store("2008001", "01 02 03 04 05 06");
        run.Store("2008002", "11 12 13 14 15 16");
        QSignalSpy changed(&*run.window, &AnalysisWindow::DrawingsChanged);
        run.Find<QLineEdit>("Text1")->setText("36");
        const QString exported = run.folder.FilePath("export.txt");
        // An empty count asks for one before any dialog: no empty file called exported.
        run.Find<QLineEdit>("Text1")->setText("");
        run.prompts.files = {exported};
        run.Command("daochu");
        QCOMPARE(run.LastMessage(), run.Text("msgexportcount"));
        QVERIFY(!QFileInfo::exists(exported));
        QCOMPARE(run.prompts.files.size(), std::size_t{1});  // the dialog was not opened
        run.Find<QLineEdit>("Text1")->setText("36");
        run.Command("daochu");
        QCOMPARE(run.LastMessage(), run.Text("message36"));
        // The export dialog receives this exact filter string.
        QCOMPARE(run.prompts.filters.back(), QString("txt files(*.txt)|*.txt"));
        // The export writes each drawing as its label followed by its numbers, with CRLF line
        // endings.
        QCOMPARE(run.folder.ReadFile("export.txt"),
                 QByteArray("2008001 01 02 03 04 05 06\r\n2008002 11 12 13 14 15 16\r\n"));
        // A folder that does not exist: an error, not the success message.
        run.prompts.files = {run.folder.FilePath("missing/export.txt")};
        run.Command("daochu");
        QVERIFY(run.LastMessage().contains(run.Text("msgsavefail")));

        // A file from another system (LF), with a bad line and a known drawing.
        run.folder.WriteFile("import.txt", "2008002 11 12 13 14 15 16\n2008003 21 22 23 24 25 26-07\n2008004 1 2 3\n");
        run.prompts.files = {run.folder.FilePath("import.txt")};
        run.Command("daoru");
        QVERIFY(run.LastMessage().startsWith(run.Text("message35")));
        QVERIFY(run.LastMessage().contains(run.Text("msgimportreport").arg(1).arg(1).arg(1).arg(0)));
        QVERIFY(run.LastMessage().contains(run.Text("msgimportbadnumbers").arg(3).arg(6).arg(49)));
        QCOMPARE(run.Count(), 3);
        QCOMPARE(changed.count(), 1);
        run.prompts.files = {run.folder.FilePath("no-such-file.txt")};
        run.Command("daoru");
        QVERIFY(run.LastMessage().contains(run.Text("msgopenfail")));
        // A cancelled dialog does nothing.
        const std::size_t shown = run.prompts.messages.size();
        // An empty file name stands for a cancelled dialog: no message is added.
        run.prompts.files = {QString()};
        run.Command("daoru");
        QCOMPARE(run.prompts.messages.size(), shown);
    }

    void printHandsOverTheTableShownOrTheChart() {
        AnalysisRun run(kCanadaLotto649);
        run.context->currentGame.cpname = "Lotto 6/49";
        run.window->show();
        std::vector<PrintSheet> sheets;
        QObject::connect(&*run.window, &AnalysisWindow::PrintRequested,
                         [&sheets](const PrintSheet& sheet) { sheets.push_back(sheet); });
        // The picture shows: nothing to print, and the player is told so.
        run.Command("dayin");
        QVERIFY(sheets.empty());
        QCOMPARE(run.LastMessage(), run.Text("msgprintnosheet"));

        run.Find<QLineEdit>("Text1")->setText("99999");
        run.Command("fenbu");
        run.Command("dayin");
        QCOMPARE(sheets.size(), std::size_t{1});
        const auto* table = std::get_if<PrintTable>(&sheets.back());
        QVERIFY(table != nullptr);
        StatisticsTableModel* model = run.window->TableModel();
        // Every drawing's row, without the footer; the headings and cells as the grid shows them.
        QCOMPARE(table->rows.size(), std::size_t{4210});
        QCOMPARE(table->headings.size(), std::size_t{50});
        QCOMPARE(QString::fromStdString(table->title), run.Text("msgToolbar3") + " - Lotto 6/49");
        for (const int row : {0, 2105, 4209}) {
            for (int column = 0; column < 50; ++column) {
                QCOMPARE(QString::fromStdString(table->rows[static_cast<std::size_t>(row)][column]),
                         model->data(model->index(row, column), Qt::DisplayRole).toString());
            }
        }
        QCOMPARE(QString::fromStdString(table->headings[7]), model->HeadingText(7));

        run.Command("ChartDisp");
        run.Click("CmdSum");
        run.Command("dayin");
        QCOMPARE(sheets.size(), std::size_t{2});
        const auto* chart = std::get_if<PrintChart>(&sheets.back());
        QVERIFY(chart != nullptr);
        QVERIFY(!chart->picture.isNull());
        // The chart picture is rendered at three times the chart widget's size.
        QCOMPARE(chart->picture.size(), run.window->Chart()->size() * 3);
        QCOMPARE(QString::fromStdString(chart->title), run.Text("msgToolbar7") + " - Lotto 6/49");
    }
};

// QTEST_MAIN provides main: it creates the application and runs each private slot in order.
QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
