#pragma once
// File > Ticket Printing: the tickets at hand as a list or as bet slips, the slip settings, a
// preview that prints, and "Print to PDF". Both outputs paint through PrintPainting, the same
// pages the command line writes. A large list is gathered, and every output painted, off the
// window's thread with progress and Cancel.

#include "app/widgets/AppContext.h"
#include "print/core/PrintDocument.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace tesseron {

class PrintOutput;
struct WorkProgress;

// Gathers the tickets on a worker thread; nothing when cancelled. It may only read what stays
// put while the dialog is open (the dialog is modal).
using TicketGathering = std::function<std::optional<PrintTickets>(WorkProgress& progress)>;

class PrintDialog final : public QDialog {
    Q_OBJECT
public:
    // `document` holds the tickets, or `gather` brings them: then the dialog opens at once
    // with the progress of the gathering, and closes when it is cancelled.
    PrintDialog(AppContext& context, PrintDocument document, QWidget* parent, TicketGathering gather = {});

    // The document as the controls set it.
    const PrintDocument& Document();
    PrintOutput* Output() const { return output_; }
    void reject() override;

private:
    void ShowPageCount();
    void SetBusy(bool busy);

    AppContext& context_;
    PrintDocument document_;
    bool gathered_ = true;
    QRadioButton* listOption_;
    QRadioButton* slipsOption_;
    QSpinBox* panels_;
    QComboBox* mark_;
    QDoubleSpinBox* offsetX_;
    QDoubleSpinBox* offsetY_;
    QSpinBox* columns_;
    QLabel* pageCount_;
    QLabel* report_;
    PrintOutput* output_;
};

}  // namespace tesseron
