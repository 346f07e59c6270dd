#pragma once
// frmprintpreview: the pages as they will print, zoomable, with a button that prints them on a
// printer the user chooses. The preview's pages and the printer's are painted off the window's
// thread with progress and Cancel (a cancelled preview shows the pages painted so far).

#include "print/widgets/PrintOutput.h"

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;
class QProgressBar;
class QPushButton;

namespace tesseron {

class PrintPreview final : public QDialog {
    Q_OBJECT
public:
    PrintPreview(AppContext& context, PagePainter paint, QWidget* parent);
    ~PrintPreview() override;

    QPrintPreviewWidget* Pages() const { return pages_; }
    BackgroundWork* Work() const { return work_; }
    // CmdPreviewPrint: the printer dialog, then every page on the printer chosen.
    void PrintPages();
    void reject() override;

private:
    // Paints on `printer` off the window's thread and waits, the window painting meanwhile.
    bool PaintOn(QPrinter& printer);
    void SetBusy(bool busy);

    AppContext& context_;
    PagePainter paint_;
    QPrinter* printer_;
    QPrintPreviewWidget* pages_;
    QPushButton* print_;
    QPushButton* zoomIn_;
    QPushButton* zoomOut_;
    QPushButton* close_;
    QPushButton* cancel_;
    QProgressBar* bar_;
    BackgroundWork* work_;
};

}  // namespace tesseron
