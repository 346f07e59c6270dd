#pragma once
// File > Ticket Printing: the tickets at hand as a list or as bet slips, the slip settings, a
// preview that prints, and "Print to PDF". Both outputs paint through PrintPainting, the same
// pages the command line writes.

#include "app/widgets/AppContext.h"
#include "print/core/PrintDocument.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace tesseron {

class PrintDialog final : public QDialog {
    Q_OBJECT
public:
    PrintDialog(AppContext& context, PrintDocument document, QWidget* parent);

    // The document as the controls set it.
    const PrintDocument& Document();
    // CmdPrintPreview: the print preview, which prints on the chosen printer.
    void ShowPreview();
    // CmdPrintPdf: the pages written to a PDF file the user names.
    void PrintToPdf();

private:
    void ShowPageCount();

    AppContext& context_;
    PrintDocument document_;
    QRadioButton* listOption_;
    QRadioButton* slipsOption_;
    QSpinBox* panels_;
    QComboBox* mark_;
    QDoubleSpinBox* offsetX_;
    QDoubleSpinBox* offsetY_;
    QLabel* pageCount_;
};

}  // namespace tesseron
