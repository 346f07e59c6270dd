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

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThread>

#include <chrono>
#include <thread>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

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

QPushButton* Button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }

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
    void layoutsAndSettingsChangeThePages() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        PrintDialog dialog(context, SixtyTickets(), nullptr);
        auto* count = dialog.findChildren<QLabel*>().last();
        // 51 lines a page: two pages of the list.
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(2));
        auto* panels = dialog.findChild<QSpinBox*>("TxtPrintPanels");
        QVERIFY(!panels->isEnabled());
        dialog.findChild<QRadioButton*>("OptPrintSlips")->setChecked(true);
        QVERIFY(panels->isEnabled());
        // Three panels across, seven slips down: 21 a page, three pages.
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(3));
        panels->setValue(1);
        QCOMPARE(count->text(), context.localization.Text("msgprintpages").arg(60).arg(9));
        dialog.findChild<QComboBox*>("CboPrintMark")->setCurrentIndex(2);
        QCOMPARE(dialog.Document().slip.mark, MarkShape::Dot);
        QCOMPARE(dialog.Document().kind, PrintKind::Slips);
        for (const char* name : {"OptPrintList", "OptPrintSlips", "CmdPrintPreview", "CmdPrintPdf", "CmdPrintClose"}) {
            QVERIFY2(!dialog.findChild<QWidget*>(name)->property("text").toString().isEmpty(), name);
        }
        for (const char* name : {"TxtPrintPanels", "CboPrintMark", "TxtPrintOffsetX", "TxtPrintOffsetY"}) {
            QVERIFY2(!dialog.findChild<QWidget*>(name)->accessibleName().isEmpty(), name);
        }
    }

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

    void gatheredTicketsFillTheDialogAndCancelClosesIt() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        const PrintTickets sixty = SixtyTickets().tickets;
        PrintDocument empty = SixtyTickets();
        empty.tickets = PrintTickets(6);
        PrintDialog dialog(context, empty, nullptr, [sixty](WorkProgress& progress) -> std::optional<PrintTickets> {
            progress.Report(60, 60);
            return sixty;
        });
        auto* count = dialog.findChildren<QLabel*>().last();
        // While the tickets are gathered nothing can be printed, and Cancel is offered.
        QCOMPARE(count->text(), context.localization.Text("msgprintgathering"));
        QVERIFY(!Button(&dialog, "CmdPrintPdf")->isEnabled());
        QVERIFY(!Button(&dialog, "CmdPrintPreview")->isEnabled());
        QVERIFY(!Button(&dialog, "CmdPrintCancel")->isHidden());
        QVERIFY(!dialog.findChild<QRadioButton*>("OptPrintSlips")->isEnabled());
        dialog.Output()->Work()->Wait();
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
        QTRY_VERIFY(running);
        Button(&endless, "CmdPrintCancel")->click();
        endless.Output()->Work()->Wait();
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
        QVERIFY(dialog.Output()->IsBusy());
        QVERIFY(!dialog.findChild<QSpinBox*>("TxtPrintPanels")->isEnabled());
        QVERIFY(!dialog.findChild<QRadioButton*>("OptPrintList")->isEnabled());
        QTest::mouseClick(Button(&dialog, "CmdPrintCancel"), Qt::LeftButton);
        dialog.Output()->Work()->Wait();
        QFile kept(pdf);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old content"));
        QCOMPARE(QDir(folder.FilePath("")).entryList({"big.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"big.pdf"});
        QCOMPARE(prompts.messages.size(), std::size_t{1});  // the overwrite question only
        QCOMPARE(dialog.findChildren<QLabel*>().last()->text(), context.localization.Text("msgprintcancelled"));
        QVERIFY(dialog.findChild<QRadioButton*>("OptPrintList")->isEnabled());
    }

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
        QCOMPARE(columns->text(), context.localization.Text("printcolumnsauto"));
        QCOMPARE(dialog.Document().slip.columns, 0);
    }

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
        for (int row = 0; row < 120; ++row) table.rows.push_back({std::to_string(2026000 + row), "1", ""});
        SheetPrintDialog tableDialog(context, table, nullptr);
        auto* count = tableDialog.findChildren<QLabel*>().first();
        QCOMPARE(count->text(), context.localization.Text("msgprintrows").arg(120).arg(3));
        prompts.files = {folder.FilePath("table")};
        QTest::mouseClick(Button(&tableDialog, "CmdPrintPdf"), Qt::LeftButton);
        tableDialog.Output()->Work()->Wait();
        const QString text = PdfText(folder.FilePath("table.pdf"));
        QVERIFY(text.contains(QStringLiteral("2026119")));
        QVERIFY(text.contains(context.localization.Text("printpage").arg(3).arg(3)));

        QImage picture(300, 200, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        SheetPrintDialog chartDialog(context, PrintChart{"Charts - Lotto 6/49", "2026-12-13", picture}, nullptr);
        QCOMPARE(chartDialog.findChildren<QLabel*>().first()->text(), context.localization.Text("msgprintchart"));
        prompts.files = {folder.FilePath("chart")};
        QTest::mouseClick(Button(&chartDialog, "CmdPrintPdf"), Qt::LeftButton);
        chartDialog.Output()->Work()->Wait();
        QVERIFY(PdfText(folder.FilePath("chart.pdf")).contains(QStringLiteral("Charts - Lotto 6/49")));
        for (QWidget* control : FocusableControls(&chartDialog)) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(PrintDialogTest)
#include "PrintDialogTest.moc"
