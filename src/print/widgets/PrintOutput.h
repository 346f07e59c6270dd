#pragma once
// The end of every print dialog: "Preview and print...", "Print to PDF...", Close, and the
// progress bar with Cancel for the work behind them. The pages are painted off the window's
// thread, so a list of millions of tickets never stops the window painting; a cancelled PDF
// leaves the chosen file as it was.

#include "print/paint/PrintPainting.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <string>

class QPagedPaintDevice;
class QProgressBar;
class QPushButton;

namespace tesseron {

struct AppContext;
class BackgroundWork;
struct WorkProgress;

// Paints every page on `device`; false when cancelled or the painter failed. Runs on a worker
// thread: it may only read what stays put while the output is busy.
using PagePainter =
    std::function<bool(QPagedPaintDevice& device, const std::atomic<bool>* cancel, const PaintProgress& progress)>;

struct PrintJob {
    std::string title;  // the PDF's title
    PagePainter paint;
};

class PrintOutput final : public QWidget {
    Q_OBJECT
public:
    // `job` is asked on the window's thread at each command, for the pages as the dialog's
    // controls set them now.
    PrintOutput(AppContext& context, std::function<PrintJob()> job, QWidget* parent);
    ~PrintOutput() override;

    void ShowPreview();  // CmdPrintPreview
    void PrintToPdf();   // CmdPrintPdf
    void Cancel();       // CmdPrintCancel

    // Other long work of the dialog (gathering its tickets) under the same bar and Cancel.
    void Run(std::function<void(WorkProgress&)> work, std::function<void()> finish);
    bool IsBusy() const;
    BackgroundWork* Work() const { return work_; }

signals:
    void BusyChanged(bool busy);
    void CloseRequested();
    // How the last output ended, in the current language ("The PDF was written: ...").
    void Reported(const QString& text);

private:
    void SetBusy(bool busy);

    AppContext& context_;
    std::function<PrintJob()> job_;
    QPushButton* preview_;
    QPushButton* pdf_;
    QPushButton* close_;
    QPushButton* cancel_;
    QProgressBar* bar_;
    BackgroundWork* work_;
};

}  // namespace tesseron
