// The print dialog driven through its controls: the layouts and the slip settings change the
// page count, and "Print to PDF" writes the pages the command line writes.

#include "app/widgets/AppContext.h"
#include "print/core/PrintTickets.h"
#include "print/widgets/PrintDialog.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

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
};

QTEST_MAIN(PrintDialogTest)
#include "PrintDialogTest.moc"
