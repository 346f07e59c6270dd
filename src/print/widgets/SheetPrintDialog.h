#pragma once
// The analysis window's printing: its current table (every row, the column headings on every
// page) or its current chart, with the same preview and "Print to PDF" as the tickets.

#include "print/core/TableLayout.h"
#include "print/paint/SheetPainting.h"

#include <QDialog>

class QLabel;

namespace tesseron {

struct AppContext;
class PrintOutput;

class SheetPrintDialog final : public QDialog {
    Q_OBJECT
public:
    SheetPrintDialog(AppContext& context, PrintSheet sheet, QWidget* parent);

    PrintOutput* Output() const { return output_; }
    void reject() override;

private:
    AppContext& context_;
    PrintSheet sheet_;
    QLabel* pageCount_;
    QLabel* report_;
    PrintOutput* output_;
};

}  // namespace tesseron
