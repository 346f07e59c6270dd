/*
 * A dialog that previews pages and prints them, with both kinds of painting done by the supplied
 * PagePainter through PaintOn on a BackgroundWork. The preview widget draws on the dialog's own
 * high-resolution printer, and each print builds a new printer that the user sets up in the print
 * dialog. The work's Started and Finished signals switch SetBusy, so Cancel shows and the print
 * and zoom buttons are disabled while painting runs. While painting runs, a close request only
 * cancels the work.
 */
#include "print/widgets/PrintPreview.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/Translation.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesseron {

namespace {

// Only an object name is set here; no caption is given, so the text is left to TranslateWindow at
// the end of the constructor.
QPushButton* NamedButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

PrintPreview::PrintPreview(AppContext& context, PagePainter paint, QWidget* parent)
    : QDialog(parent), context_(context), paint_(std::move(paint)) {
    setObjectName("frmprintpreview");
    setWindowTitle(context_.localization.Text("frmprintpreview"));
    // The dialog owns this printer and deletes it in the destructor, after the work is abandoned.
    // Its page is set before the preview widget is built on it.
    printer_ = new QPrinter(QPrinter::HighResolution);
    UsePrintPage(*printer_);
    pages_ = new QPrintPreviewWidget(printer_, this);
    pages_->setObjectName("PicPrintPreview");
    SetAccessibleKey(pages_, "acc_printpreview");
    print_ = NamedButton("CmdPreviewPrint", this);
    zoomIn_ = NamedButton("CmdPreviewZoomIn", this);
    zoomOut_ = NamedButton("CmdPreviewZoomOut", this);
    close_ = NamedButton("CmdPreviewClose", this);
    cancel_ = NamedButton("CmdPrintCancel", this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("BarPrint");
    SetAccessibleKey(bar_, "acc_printprogress");
    bar_->setVisible(false);
    cancel_->setVisible(false);
    // The work receives bar_ so that it can drive the progress bar.
    work_ = new BackgroundWork(bar_, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(zoomIn_);
    buttons->addWidget(zoomOut_);
    buttons->addWidget(bar_, 1);
    buttons->addWidget(cancel_);
    buttons->addStretch(0);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(pages_, 1);

    // PaintOn's result is dropped here, so the preview shows whatever pages were painted.
    connect(pages_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { PaintOn(*printer); });
    connect(print_, &QPushButton::clicked, this, &PrintPreview::PrintPages);
    connect(zoomIn_, &QPushButton::clicked, pages_, [this] { pages_->zoomIn(); });
    connect(zoomOut_, &QPushButton::clicked, pages_, [this] { pages_->zoomOut(); });
    connect(close_, &QPushButton::clicked, this, &PrintPreview::reject);
    // Cancel goes straight to the work rather than through reject, so it never closes the dialog.
    connect(cancel_, &QPushButton::clicked, work_, &BackgroundWork::Cancel);
    connect(work_, &BackgroundWork::Started, this, [this] { SetBusy(true); });
    connect(work_, &BackgroundWork::Finished, this, [this] { SetBusy(false); });
    TranslateWindow(this, context_.localization);
    resize(820, 900);
}

PrintPreview::~PrintPreview() {
    // The work paints on the printer: it must end before the printer goes.
    work_->Abandon();
    delete printer_;
}

bool PrintPreview::PaintOn(QPrinter& printer) {
    bool painted = false;
    // Capturing painted and printer by reference holds only because Wait below blocks until the
    // job ends. The empty second argument means no completion callback.
    work_->Start([this, &printer, &painted](
                     WorkProgress& progress) { painted = paint_(printer, &progress.cancel, ProgressInto(progress)); },
                 {});
    work_->Wait();
    // A painter that returned true still counts as failed if Cancel was pressed.
    return painted && !work_->CancelRequested();
}

void PrintPreview::PrintPages() {
    // Clicks that arrive while painting runs are ignored.
    if (work_->IsRunning()) return;
    // A local printer keeps the preview printer's settings untouched. It lives only until return,
    // which is enough because PaintOn waits.
    QPrinter printer(QPrinter::HighResolution);
    UsePrintPage(printer);
    QPrintDialog choose(&printer, this);
    if (choose.exec() != QDialog::Accepted) return;
    // A failed or cancelled paint aborts the print run, so part of a job is not sent.
    if (!PaintOn(printer)) printer.abort();
}

void PrintPreview::reject() {
    // Closing while pages are painted stops the painting first; the window closes on the next
    // request, once nothing reads the pages any more.
    if (work_->IsRunning()) {
        work_->Cancel();
        return;
    }
    QDialog::reject();
}

void PrintPreview::SetBusy(bool busy) {
    cancel_->setVisible(busy);
    // Close stays enabled so it can still cancel through reject.
    for (QPushButton* button : {print_, zoomIn_, zoomOut_}) button->setEnabled(!busy);
}

}  // namespace tesseron
