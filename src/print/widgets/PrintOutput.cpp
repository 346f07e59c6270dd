/*
 * Gives every print dialog its closing row: preview, PDF, Close, and a progress bar with Cancel,
 * all run through one BackgroundWork. The work's Started and Finished signals drive SetBusy, which
 * shows Cancel, disables the two output buttons and emits BusyChanged so the dialog can lock its
 * controls. The preview runs modally on the window's thread, while the PDF is written on the
 * worker, its outcome passed through a shared result to the finish step on the window's thread.
 */
#include "print/widgets/PrintOutput.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/SaveDialog.h"
#include "print/widgets/PrintPreview.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

namespace tesseron {

PrintOutput::PrintOutput(AppContext& context, std::function<PrintJob()> job, QWidget* parent)
    : QWidget(parent), context_(context), job_(std::move(job)) {
    preview_ = new QPushButton(this);
    preview_->setObjectName("CmdPrintPreview");
    pdf_ = new QPushButton(this);
    pdf_->setObjectName("CmdPrintPdf");
    close_ = new QPushButton(this);
    close_->setObjectName("CmdPrintClose");
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("CmdPrintCancel");
    // Cancel and the bar stay hidden until work starts.
    cancel_->setVisible(false);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("BarPrint");
    SetAccessibleKey(bar_, "acc_printprogress");
    bar_->setVisible(false);
    work_ = new BackgroundWork(bar_, this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_, 0, 0, 1, 4);
    layout->addWidget(cancel_, 0, 4);
    layout->addWidget(preview_, 1, 0);
    layout->addWidget(pdf_, 1, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(close_, 1, 4);

    connect(preview_, &QPushButton::clicked, this, &PrintOutput::ShowPreview);
    connect(pdf_, &QPushButton::clicked, this, &PrintOutput::PrintToPdf);
    connect(close_, &QPushButton::clicked, this, &PrintOutput::CloseRequested);
    connect(cancel_, &QPushButton::clicked, this, &PrintOutput::Cancel);
    connect(work_, &BackgroundWork::Started, this, [this] { SetBusy(true); });
    connect(work_, &BackgroundWork::Finished, this, [this] { SetBusy(false); });
}

// The work is abandoned on destruction, not awaited.
PrintOutput::~PrintOutput() { work_->Abandon(); }

bool PrintOutput::IsBusy() const { return work_->IsRunning(); }

void PrintOutput::Cancel() { work_->Cancel(); }

void PrintOutput::Run(std::function<void(WorkProgress&)> work, std::function<void()> finish) {
    work_->Start(std::move(work), std::move(finish));
}

void PrintOutput::SetBusy(bool busy) {
    cancel_->setVisible(busy);
    for (QPushButton* button : {preview_, pdf_}) button->setEnabled(!busy);
    emit BusyChanged(busy);
}

void PrintOutput::ShowPreview() {
    // One command at a time: a preview or PDF is refused while other work runs.
    if (IsBusy()) return;
    const PrintJob job = job_();
    PrintPreview preview(context_, job.paint, window());
    // BusyChanged is emitted directly, not through SetBusy, so the dialog locks its controls
    // during the modal preview.
    emit BusyChanged(true);
    preview.exec();
    emit BusyChanged(false);
}

void PrintOutput::PrintToPdf() {
    if (IsBusy()) return;
    const QString file = ChooseFileToSave(context_, window(), context_.localization.Text("msgpdffilter"));
    // An empty name means the file choice was cancelled, and nothing is written.
    if (file.isEmpty()) return;
    PrintJob job = job_();
    // The worker writes the outcome and the finish step reads it after the work has ended.
    auto result = std::make_shared<std::expected<void, std::string>>();
    Run(
        [job = std::move(job), target = file.toStdString(), result](WorkProgress& progress) {
            *result = WritePdfPages(target, job.title, [&](QPagedPaintDevice& device) {
                // The worker's cancel flag and progress go to the painter, so Cancel stops it
                // between pages and the bar follows each page.
                return job.paint(device, &progress.cancel, ProgressInto(progress));
            });
        },
        [this, file, result] {
            // The controls come back before the message, which waits for its OK.
            SetBusy(false);
            // Cancellation is checked before the result, so a cancelled write reports as cancelled
            // and not as a failure.
            if (work_->CancelRequested()) {
                emit Reported(context_.localization.Text("msgprintcancelled"));
                return;
            }
            if (!*result) {
                context_.prompts.ShowMessage(window(), window()->windowTitle(),
                                             context_.localization.Text("msgprintpdffailed")
                                                 .arg(QString::fromStdString(result->error())),
                                             Prompts::Icon::Warning);
                return;
            }
            // Success goes both to the report line, which stays, and to a message that waits for
            // its OK.
            emit Reported(context_.localization.Text("msgprintpdfdone").arg(file));
            context_.prompts.ShowMessage(window(), window()->windowTitle(),
                                         context_.localization.Text("msgprintpdfdone").arg(file),
                                         Prompts::Icon::Information);
        });
}

}  // namespace tesseron
