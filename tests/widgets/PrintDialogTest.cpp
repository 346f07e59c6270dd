// The print dialog driven through its controls: the layouts and the slip settings change the
// page count, and "Print to PDF" writes the pages the command line writes.

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "print/core/PrintTickets.h"
#include "print/paint/PrintPainting.h"
#include "print/widgets/PrintDialog.h"
#include "print/widgets/PrintOutput.h"
#include "print/widgets/PrintPreview.h"
#include "print/widgets/SheetPrintDialog.h"

#include "gui/MainWindow.h"
#include "smart/widgets/MediaPredictionTab.h"
#include "smart/widgets/SmartPickTab.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Sixty list tickets parsed from text, each 01 02 03 04 05 plus a sixth number of 6 + ticket % 44.
// The sixth therefore runs 06 to 49 and then starts again: ticket 43 ends in 49 and ticket 44 in
// 06.
PrintDocument SixtyTickets() {
    LotteryGame game;
    game.cpname = "Lotto 6/49";
    game.from = 49;
    game.match = 6;
    std::vector<std::string> lines;
    for (int ticket = 0; ticket < 60; ++ticket) {
        lines.push_back("01 02 03 04 05 " + std::to_string(6 + ticket % 44));
    }
    PrintDocument document;
    document.tickets = *PrintTicketsFromLines(lines, game);
    document.gameName = game.cpname;
    document.date = "2026-12-13";
    return document;
}

// Adds count identical tickets of 1 to 6 straight into PrintTickets, with no text to parse, so
// large counts such as 200000 need no line strings. The game supplies only the name, and no date
// is set.
PrintDocument ManyTickets(int count) {
    LotteryGame game;
    game.cpname = "Lotto 6/49";
    game.from = 49;
    game.match = 6;
    PrintDocument document;
    document.tickets = PrintTickets(6);
    const std::uint8_t numbers[6] = {1, 2, 3, 4, 5, 6};
    for (int ticket = 0; ticket < count; ++ticket) document.tickets.Add(numbers);
    document.gameName = game.cpname;
    return document;
}

// Searches the dialog's children recursively by object name; nullptr when no QPushButton has that
// name.
QPushButton* Button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }

// The dialog's unnamed labels by what they are to a screen reader: the count of tickets and
// pages, how the last output ended.
QLabel* LabelNamed(QWidget* dialog, const AppContext& context, const char* key) {
    // Compares each label's accessible name with the key's text from the current language table,
    // so the lookup holds in any language; the first match is returned, and nullptr when none
    // matches.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->accessibleName() == context.localization.Text(key)) return label;
    }
    return nullptr;
}

// Runs File > Ticket Printing on the tab shown; `inspect` sees the print dialog once it has
// its tickets, then the dialog is closed. False when no dialog opened.
bool PrintFromMainWindow(MainWindow& window, const std::function<void(PrintDialog&)>& inspect) {
    // The zero-delay timer is queued before trigger, and opened is read as soon as trigger
    // returns. It is true only when the timer fired during trigger, inside the dialog's own event
    // loop, where the dialog is the active modal widget; accept then ends that loop.
    bool opened = false;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        opened = true;
        // Blocks until the dialog's background work has ended, so inspect sees the finished
        // document.
        dialog->Output()->Work()->Wait();
        inspect(*dialog);
        dialog->accept();
    });
    window.findChild<QAction*>("M_print")->trigger();
    return opened;
}

// Runs pdftotext with -layout and - as the output, which sends the text to standard output with
// each printed line kept on one text line, so a whole ticket line can be matched with contains. If
// the tool is missing or does not finish within 60000 ms, whatever was read, possibly nothing, is
// returned.
QString PdfText(const QString& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class PrintDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The page count label is recomputed on each control change with no call from the test, and
    // the panels box is enabled only while slips are chosen.
    void layoutsAndSettingsChangeThePages() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        PrintDialog dialog(context, SixtyTickets(), nullptr);
        auto* count = LabelNamed(&dialog, context, "acc_printpages");
        // 51 lines a page: two pages of the list.
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(2));
        auto* panels = dialog.findChild<QSpinBox*>("TxtPrintPanels");
        QVERIFY(!panels->isEnabled());
        dialog.findChild<QRadioButton*>("OptPrintSlips")->setChecked(true);
        QVERIFY(panels->isEnabled());
        // Three panels across, seven slips down: 21 a page, three pages.
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(3));
        // One panel leaves seven slips a page: 60 / 7 is 8 with 4 over, so nine pages.
        panels->setValue(1);
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(9));
        // Index 2 of the mark box is the dot; the dialog writes it into its document at once, and
        // the slips radio button already set the kind.
        dialog.findChild<QComboBox*>("CboPrintMark")->setCurrentIndex(2);
        QCOMPARE(dialog.Document().slip.mark, MarkShape::Dot);
        QCOMPARE(dialog.Document().kind, PrintKind::Slips);
        // Captions are read through the generic text property so radio and push buttons share one
        // loop; the object name is the failure message.
        for (const char* name : {"OptPrintList", "OptPrintSlips", "CmdPrintPreview", "CmdPrintPdf", "CmdPrintClose"}) {
            QVERIFY2(!dialog.findChild<QWidget*>(name)->property("text").toString().isEmpty(), name);
        }
        for (const char* name : {"TxtPrintPanels", "CboPrintMark", "TxtPrintOffsetX", "TxtPrintOffsetY"}) {
            QVERIFY2(!dialog.findChild<QWidget*>(name)->accessibleName().isEmpty(), name);
        }
    }

    // The file prompt answers with a name without extension, and the dialog writes tickets.pdf,
    // adding the suffix. Exactly one message follows: the done text naming the full path.
    void printToPdfWritesEveryTicketAsText() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        PrintDialog dialog(context, SixtyTickets(), nullptr);
        prompts.files = {folder.FilePath("tickets")};
        QTest::mouseClick(dialog.findChild<QPushButton*>("CmdPrintPdf"), Qt::LeftButton);
        dialog.Output()->Work()->Wait();
        const QString pdf = folder.FilePath("tickets.pdf");
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages.front().text, context.localization.Text("msgprintpdfdone").arg(pdf));
        const QString text = PdfText(pdf);
        for (int ticket = 0; ticket < 60; ++ticket) {
            const QString line =
                QStringLiteral("(%1) 01 02 03 04 05 %2").arg(ticket + 1).arg(6 + ticket % 44, 2, 10, QLatin1Char('0'));
            QVERIFY2(text.contains(line), qPrintable(line));
        }
        QVERIFY(text.contains(QStringLiteral("page 2 of 2")));
        // A cancelled file dialog writes nothing and says nothing.
        prompts.files = {QString()};
        QTest::mouseClick(dialog.findChild<QPushButton*>("CmdPrintPdf"), Qt::LeftButton);
        QCOMPARE(prompts.messages.size(), std::size_t{1});
    }

    // The dialog opens on an empty document and a gathering function that runs as its background
    // work; the function's result becomes the dialog's tickets once the work ends.
    void gatheredTicketsFillTheDialogAndCancelClosesIt() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        const PrintTickets sixty = SixtyTickets().tickets;
        // Same game name and date as the sixty but an empty ticket list, so the count seen later
        // can only come from the gathering.
        PrintDocument empty = SixtyTickets();
        empty.tickets = PrintTickets(6);
        // sixty is captured by value, so the returned copy does not rely on the test's stack.
        PrintDialog dialog(context, empty, nullptr, [sixty](WorkProgress& progress) -> std::optional<PrintTickets> {
            progress.Report(60, 60);
            return sixty;
        });
        auto* count = LabelNamed(&dialog, context, "acc_printpages");
        // While the tickets are gathered nothing can be printed, and Cancel is offered.
        QCOMPARE(count->text(), context.localization.Text("msgprintgathering"));
        QVERIFY(!Button(&dialog, "CmdPrintPdf")->isEnabled());
        QVERIFY(!Button(&dialog, "CmdPrintPreview")->isEnabled());
        QVERIFY(!Button(&dialog, "CmdPrintCancel")->isHidden());
        QVERIFY(!dialog.findChild<QRadioButton*>("OptPrintSlips")->isEnabled());
        dialog.Output()->Work()->Wait();
        // After the work, 60 tickets at 51 lines a page give two pages, Cancel is hidden again and
        // the layout choices come back.
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(2));
        QVERIFY(Button(&dialog, "CmdPrintPdf")->isEnabled());
        QVERIFY(Button(&dialog, "CmdPrintCancel")->isHidden());
        QVERIFY(dialog.findChild<QRadioButton*>("OptPrintSlips")->isEnabled());
        QCOMPARE(dialog.Document().tickets.Count(), 60);

        // A gathering that never ends on its own: Cancel stops it and closes the dialog.
        std::atomic<bool> running{false};
        PrintDialog endless(context, empty, nullptr, [&running](WorkProgress& progress) -> std::optional<PrintTickets> {
            running = true;
            while (!progress.cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::nullopt;
        });
        QSignalSpy finished(&endless, &QDialog::finished);
        // QTRY_VERIFY processes events while it polls, up to its timeout, so Cancel is clicked
        // only after the gathering has started.
        QTRY_VERIFY(running);
        Button(&endless, "CmdPrintCancel")->click();
        endless.Output()->Work()->Wait();
        // Cancel both stops the work and closes the dialog: finished is emitted once, and the
        // result is Rejected.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(endless.result(), int(QDialog::Rejected));
        // Escape during the gathering cancels it too.
        running = false;
        PrintDialog escaped(context, empty, nullptr, [&running](WorkProgress& progress) -> std::optional<PrintTickets> {
            running = true;
            while (!progress.cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::nullopt;
        });
        QSignalSpy escapedFinished(&escaped, &QDialog::finished);
        QTRY_VERIFY(running);
        escaped.reject();
        QCOMPARE(escapedFinished.count(), 0);  // not before the work has stopped reading
        escaped.Output()->Work()->Wait();
        QCOMPARE(escapedFinished.count(), 1);
    }

    // 200000 identical tickets at 51 lines a page round up to 3922 pages. An older file of the
    // same name exists, the overwrite question is answered yes, and the new PDF is cancelled part
    // way.
    void cancelledPdfLeavesTheOldFileAsItWas() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        // Some 4000 pages: far more than can be painted before Cancel is pressed.
        PrintDialog dialog(context, ManyTickets(200000), nullptr);
        const QString pdf = folder.FilePath("big.pdf");
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        prompts.files = {pdf};
        prompts.answers = {true};  // overwrite it
        QTest::mouseClick(Button(&dialog, "CmdPrintPdf"), Qt::LeftButton);
        // The click returns while pages are still being painted, and the layout controls stay
        // disabled for that time.
        QVERIFY(dialog.Output()->IsBusy());
        QVERIFY(!dialog.findChild<QSpinBox*>("TxtPrintPanels")->isEnabled());
        QVERIFY(!dialog.findChild<QRadioButton*>("OptPrintList")->isEnabled());
        QTest::mouseClick(Button(&dialog, "CmdPrintCancel"), Qt::LeftButton);
        dialog.Output()->Work()->Wait();
        QFile kept(pdf);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old content"));
        // Nor is the unfinished new one left beside it.
        QCOMPARE(QDir(folder.FilePath(".")).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp-")),
                 QStringList());
        QCOMPARE(prompts.questions.size(), std::size_t{1});  // the overwrite question
        QVERIFY(prompts.messages.empty());                   // and no "written" message
        QCOMPARE(LabelNamed(&dialog, context, "acc_printreport")->text(),
                 context.localization.Text("msgprintcancelled"));
        QVERIFY(dialog.findChild<QRadioButton*>("OptPrintList")->isEnabled());
    }

    // Slips are set before construction, so the dialog opens with its slip controls in use. Each
    // focusable control needs an accessible name and is reported by object name when it has none.
    void everyControlIsNamedByItsCaption() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        PrintDocument document = SixtyTickets();
        document.kind = PrintKind::Slips;
        PrintDialog dialog(context, document, nullptr);
        dialog.show();
        for (QWidget* control : FocusableControls(&dialog)) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        // The mark box is named by its caption whatever shape it shows, for a screen reader too.
        auto* mark = dialog.findChild<QComboBox*>("CboPrintMark");
        const QString caption = dialog.findChild<QLabel*>("LabPrintMark")->text();
        // For each of the three shapes, the name stays the caption while the value is the shown
        // text. Both are checked on the widget and on the interface a screen reader queries.
        for (int shape = 0; shape < 3; ++shape) {
            mark->setCurrentIndex(shape);
            QCOMPARE(mark->accessibleName(), caption);
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(mark);
            QVERIFY(spoken != nullptr);
            QCOMPARE(spoken->text(QAccessible::Name), caption);
            QCOMPARE(spoken->text(QAccessible::Value), mark->currentText());
        }
        QCOMPARE(dialog.findChild<QSpinBox*>("TxtPrintColumns")->accessibleName(),
                 dialog.findChild<QLabel*>("LabPrintColumns")->text());
    }

    void slipColumnsSettingReachesTheDocument() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        PrintDocument document = SixtyTickets();
        document.kind = PrintKind::Slips;
        // SlipSettings is filled by position; the checks below show the order panels, mark, offset
        // X, offset Y, columns, with Box at index 1 of the mark box.
        document.slip = SlipSettings{2, MarkShape::Box, 1.5, -2.0, 7};
        PrintDialog dialog(context, document, nullptr);
        // The settings a game kept open the dialog as they were left.
        QCOMPARE(dialog.findChild<QSpinBox*>("TxtPrintPanels")->value(), 2);
        QCOMPARE(dialog.findChild<QComboBox*>("CboPrintMark")->currentIndex(), 1);
        QCOMPARE(dialog.findChild<QDoubleSpinBox*>("TxtPrintOffsetX")->value(), 1.5);
        QCOMPARE(dialog.findChild<QDoubleSpinBox*>("TxtPrintOffsetY")->value(), -2.0);
        auto* columns = dialog.findChild<QSpinBox*>("TxtPrintColumns");
        QCOMPARE(columns->value(), 7);
        QCOMPARE(dialog.Document().slip.columns, 7);
        // Zero reads as the usual rows of ten.
        columns->setValue(0);
        // The box then shows the localized word instead of 0, while the document still stores 0.
        QCOMPARE(columns->text(), context.localization.Text("printcolumnsauto"));
        QCOMPARE(dialog.Document().slip.columns, 0);
    }

    // 510 tickets at 51 lines a page make exactly ten pages. The paint callback records the thread
    // it runs on, and the test waits for all ten pages before checking that the thread is not this
    // one.
    void previewPaintsEveryPageOffTheWindowThread() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        const PrintDocument document = ManyTickets(510);  // ten pages of 51 lines
        QThread* painter = nullptr;
        PrintPreview preview(
            context,
            [&](QPagedPaintDevice& device, const std::atomic<bool>* cancel, const PaintProgress& progress) {
                painter = QThread::currentThread();
                return PaintDocument(device, document, cancel, progress);
            },
            nullptr);
        preview.show();
        QTRY_COMPARE(preview.Pages()->pageCount(), 10);
        QVERIFY(painter != nullptr && painter != QThread::currentThread());
        QVERIFY(Button(&preview, "CmdPreviewPrint")->isEnabled());
        for (const char* name : {"CmdPreviewPrint", "CmdPreviewZoomIn", "CmdPreviewZoomOut", "CmdPreviewClose"}) {
            QVERIFY2(!Button(&preview, name)->text().isEmpty(), name);
        }
    }

    void tableAndChartPrintFromTheirDialog() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        PrintTable table;
        table.title = "Number Distribution - Lotto 6/49";
        table.headings = {"Issue", "01", "02"};
        // Issue labels run from 2026000 to 2026119, so finding 2026119 in the PDF shows the last
        // row was printed.
        for (int row = 0; row < 120; ++row) table.rows.push_back({std::to_string(2026000 + row), "1", ""});
        SheetPrintDialog tableDialog(context, table, nullptr);
        auto* count = LabelNamed(&tableDialog, context, "acc_printpages");
        QCOMPARE(count->text(), context.localization.Text("msgprintrows").arg(120).arg(3));
        prompts.files = {folder.FilePath("table")};
        QTest::mouseClick(Button(&tableDialog, "CmdPrintPdf"), Qt::LeftButton);
        tableDialog.Output()->Work()->Wait();
        const QString text = PdfText(folder.FilePath("table.pdf"));
        QVERIFY(text.contains(QStringLiteral("2026119")));
        // printpage with 3 and 3 is the footer of the third of three pages, matching the page
        // count in the label.
        QVERIFY(text.contains(context.localization.Text("printpage").arg(3).arg(3)));

        QImage picture(300, 200, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        SheetPrintDialog chartDialog(context, PrintChart{"Charts - Lotto 6/49", "2026-12-13", picture}, nullptr);
        QCOMPARE(LabelNamed(&chartDialog, context, "acc_printpages")->text(),
                 context.localization.Text("msgprintchart"));
        prompts.files = {folder.FilePath("chart")};
        QTest::mouseClick(Button(&chartDialog, "CmdPrintPdf"), Qt::LeftButton);
        chartDialog.Output()->Work()->Wait();
        QVERIFY(PdfText(folder.FilePath("chart.pdf")).contains(QStringLiteral("Charts - Lotto 6/49")));
        for (QWidget* control : FocusableControls(&chartDialog)) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    }

    // Two RunningProgram instances share one folder. The first prints from the smart-pick and
    // media tabs and changes the slip settings; the second starts afresh and must open the dialog
    // with those settings.
    void mainWindowPrintsTheTabsTicketsAndKeepsEachGamesSlipSettings() {
        ProgramFolderFixture folder;
        const QString mediaFile = folder.FilePath("media.txt");
        {
            QFile tickets(mediaFile);
            QVERIFY(tickets.open(QIODevice::WriteOnly));
            // Sixth numbers are 10 + ticket, so 10 to 34, with CRLF line ends; the last ticket
            // ends in 34.
            for (int ticket = 0; ticket < 25; ++ticket)
                tickets.write(QByteArray("01 02 03 04 05 ") + QByteArray::number(10 + ticket) + "\r\n");
        }
        {
            RunningProgram run(folder);
            MainWindow& window = *run.windows.mainWindow;
            // The smart-pick tab's random tickets.
            window.Tabs()->setCurrentWidget(window.SmartPickPage());
            // Text10 set to 7 gives seven random tickets in the tab's list.
            run.Child<QLineEdit>("Text10")->setText("7");
            QTest::mouseClick(run.Child<QPushButton>("CmdJixuan"), Qt::LeftButton);
            const QStringList made = window.SmartPick().RandomTicketLines();
            QCOMPARE(made.size(), 7);
            QVERIFY(PrintFromMainWindow(window, [&](PrintDialog& dialog) {
                const PrintDocument& document = dialog.Document();
                QCOMPARE(document.tickets.Count(), 7);
                // Line(0) begins with (1) and a space, four characters; mid(4) drops them, so the
                // rest must end the first made line.
                QVERIFY(made.front().endsWith(QString::fromStdString(document.tickets.Line(0)).mid(4)));
                // Settings for this game, left for the next time.
                dialog.findChild<QRadioButton*>("OptPrintSlips")->setChecked(true);
                dialog.findChild<QSpinBox*>("TxtPrintPanels")->setValue(2);
                dialog.findChild<QComboBox*>("CboPrintMark")->setCurrentIndex(2);
                dialog.findChild<QDoubleSpinBox*>("TxtPrintOffsetX")->setValue(-3.5);
                dialog.findChild<QDoubleSpinBox*>("TxtPrintOffsetY")->setValue(1.0);
                dialog.findChild<QSpinBox*>("TxtPrintColumns")->setValue(7);
            }));
            // The media tab's list, gathered off the window's thread.
            window.Tabs()->setCurrentWidget(window.MediaPredictionPage());
            run.prompts.files = {mediaFile};
            window.MediaPrediction().LoadTickets();  // CmdLoad
            QCOMPARE(window.MediaPrediction().List().ShownCount(), 25);
            QVERIFY(PrintFromMainWindow(window, [&](PrintDialog& dialog) {
                const PrintDocument& document = dialog.Document();
                QCOMPARE(document.tickets.Count(), 25);
                // The last ticket is numbered 25 and ends in 10 + 24 = 34.
                QCOMPARE(document.tickets.Line(24), std::string("(25) 01 02 03 04 05 34"));
                // Panels was set to 2 in the smart-pick dialog above; seeing it here shows the
                // setting follows the game, not the tab.
                QCOMPARE(document.slip.panels, 2);  // the same game's settings
            }));
            // Closing the window and leaving the block destroys the first run before the second
            // starts on the same folder, so only what the first left in the folder can carry the
            // settings.
            window.close();
        }
        RunningProgram again(folder);
        MainWindow& window = *again.windows.mainWindow;
        window.Tabs()->setCurrentWidget(window.SmartPickPage());
        QTest::mouseClick(again.Child<QPushButton>("CmdJixuan"), Qt::LeftButton);
        QVERIFY(PrintFromMainWindow(window, [&](PrintDialog& dialog) {
            QCOMPARE(dialog.findChild<QSpinBox*>("TxtPrintPanels")->value(), 2);
            QCOMPARE(dialog.findChild<QComboBox*>("CboPrintMark")->currentIndex(), 2);
            QCOMPARE(dialog.findChild<QDoubleSpinBox*>("TxtPrintOffsetX")->value(), -3.5);
            QCOMPARE(dialog.findChild<QDoubleSpinBox*>("TxtPrintOffsetY")->value(), 1.0);
            QCOMPARE(dialog.findChild<QSpinBox*>("TxtPrintColumns")->value(), 7);
        }));
    }
};

QTEST_MAIN(PrintDialogTest)
#include "PrintDialogTest.moc"
