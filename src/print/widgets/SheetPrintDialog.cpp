/*
 * A dialog that prints a PrintSheet, which holds either a table or a chart. It shows a page
 * estimate for tables, a report label that takes PrintOutput's Reported text, and a PrintOutput
 * widget. That widget receives a factory that builds a PrintJob, made of a title and a painter.
 * CloseRequested accepts the dialog, and reject cancels busy output before it allows a close.
 */
#include "print/widgets/SheetPrintDialog.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/Translation.h"
#include "print/widgets/PrintOutput.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tesseron {

SheetPrintDialog::SheetPrintDialog(AppContext& context, PrintSheet sheet, QWidget* parent)
    : QDialog(parent), context_(context), sheet_(std::move(sheet)) {
    setObjectName("frmprintsheet");
    const Localization& text = context_.localization;
    setWindowTitle(text.Text("frmprintsheet"));
    // The page-format text goes into the dialog's own copy of the sheet before the count and the
    // jobs read it.
    if (auto* table = std::get_if<PrintTable>(&sheet_)) table->pageFormat = text.Text("printpage").toStdString();

    pageCount_ = new QLabel(this);
    pageCount_->setAccessibleName(text.Text("acc_printpages"));
    report_ = new QLabel(this);
    report_->setAccessibleName(text.Text("acc_printreport"));
    report_->setWordWrap(true);
    if (const auto* table = std::get_if<PrintTable>(&sheet_)) {
        // Counted on A4 with the margins the PDF uses.
        const TableLayout layout = ComputeTableLayout(*table, PaperArea{});
        // The message takes the row count first, then the page count.
        pageCount_->setText(text.Text("msgprintrows").arg(layout.rows).arg(layout.pages));
    } else {
        pageCount_->setText(text.Text("msgprintchart"));
    }

    output_ = new PrintOutput(
        context_,
        [this] {
            if (const auto* table = std::get_if<PrintTable>(&sheet_)) {
                return PrintJob{table->title, [table](QPagedPaintDevice& device, const std::atomic<bool>* cancel,
                                                      const PaintProgress& progress) {
                                    return PaintTable(device, *table, cancel, progress);
                                }};
            }
            const auto* chart = std::get_if<PrintChart>(&sheet_);
            return PrintJob{chart->title, [chart](QPagedPaintDevice& device, const std::atomic<bool>* cancel,
                                                  const PaintProgress& progress) {
                                // A chart is painted in one step. Cancel is checked only before
                                // painting, and progress is reported as 1 of 1 afterwards.
                                if (cancel != nullptr && cancel->load()) return false;
                                const bool painted = PaintChart(device, *chart);
                                if (progress) progress(1, 1);
                                return painted;
                            }};
        },
        this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageCount_);
    layout->addWidget(report_);
    layout->addWidget(output_);
    connect(output_, &PrintOutput::CloseRequested, this, &QDialog::accept);
    connect(output_, &PrintOutput::Reported, report_, &QLabel::setText);
    TranslateWindow(this, text);
}

void SheetPrintDialog::reject() {
    // A busy output is cancelled and the dialog stays open, so a later request is the one that
    // closes it.
    if (output_->IsBusy()) {
        output_->Cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace tesseron
