/*
 * Builds the ticket printing dialog: list or slips, the slip settings, a ticket and page count, a
 * line reporting how the last output ended, and a PrintOutput for preview and PDF. The controls
 * are what counts: Document copies them into document_ on every call, both for the page count and
 * whenever PrintOutput asks for a job. When a gathering function is given, the tickets are fetched
 * through the output's background work, and gathered_ stays false until they arrive, keeping the
 * controls disabled and the count unshown. reject cancels running work instead of closing while
 * the work reads document_.
 */
#include "print/widgets/PrintDialog.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/CaptionComboBox.h"
#include "app/widgets/Translation.h"
#include "print/core/SavedSlipSettings.h"
#include "print/paint/PrintPainting.h"
#include "print/widgets/PrintOutput.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace tesseron {

namespace {

// The label gets no text here; its object name lets TranslateWindow give it one, and the buddy
// points its shortcut at the control.
QLabel* NamedLabel(const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// The range is symmetric around zero, shown to 0.1 mm and stepped by 0.5 mm, so a slip can be
// shifted either way.
QDoubleSpinBox* OffsetBox(const char* name, double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-kMostSlipOffset, kMostSlipOffset);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

}  // namespace

PrintDialog::PrintDialog(AppContext& context, PrintDocument document, QWidget* parent, TicketGathering gather)
    : QDialog(parent), context_(context), document_(std::move(document)) {
    setObjectName("frmprint");
    const Localization& text = context_.localization;
    setWindowTitle(text.Text("frmprint"));

    listOption_ = new QRadioButton(this);
    listOption_->setObjectName("OptPrintList");
    slipsOption_ = new QRadioButton(this);
    slipsOption_->setObjectName("OptPrintSlips");
    (document_.kind == PrintKind::Slips ? slipsOption_ : listOption_)->setChecked(true);

    panels_ = new QSpinBox(this);
    panels_->setObjectName("TxtPrintPanels");
    panels_->setRange(1, kMostSlipPanels);
    panels_->setValue(document_.slip.panels);
    // Its entries are values (Cross, Dot): a screen reader must hear the caption as its name.
    mark_ = new CaptionComboBox(this);
    mark_->setObjectName("CboPrintMark");
    for (const char* key : {"printmarkcross", "printmarkbox", "printmarkdot"}) mark_->addItem(text.Text(key));
    // Item i is the mark with value i, so the items must stay in MarkShape's order: cross, box,
    // dot.
    mark_->setCurrentIndex(static_cast<int>(document_.slip.mark));
    offsetX_ = OffsetBox("TxtPrintOffsetX", document_.slip.offsetX, this);
    offsetY_ = OffsetBox("TxtPrintOffsetY", document_.slip.offsetY, this);
    columns_ = new QSpinBox(this);
    columns_->setObjectName("TxtPrintColumns");
    columns_->setRange(0, kMostSlipColumns);
    // 0 stands for the usual rows of ten.
    columns_->setSpecialValueText(text.Text("printcolumnsauto"));
    columns_->setValue(document_.slip.columns);

    auto* settings = new QGridLayout;
    settings->addWidget(listOption_, 0, 0, 1, 2);
    settings->addWidget(slipsOption_, 1, 0, 1, 2);
    // Rows 0 and 1 hold the two options across both columns; each setting follows with its label
    // in column 0 and its control in column 1.
    int row = 2;
    for (auto [name, control] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"LabPrintPanels", panels_},
                                                                 {"LabPrintMark", mark_},
                                                                 {"LabPrintOffsetX", offsetX_},
                                                                 {"LabPrintOffsetY", offsetY_},
                                                                 {"LabPrintColumns", columns_}}) {
        QLabel* label = NamedLabel(name, control, this);
        settings->addWidget(label, row, 0);
        settings->addWidget(control, row, 1);
        // The control is named after its label, so a screen reader reads the caption for it.
        SetAccessibleLabel(control, label);
        ++row;
    }

    // The count of tickets and pages, and how the last output ended, composed from their own
    // keys (the labels have no name, so the translation of captions leaves them alone).
    pageCount_ = new QLabel(this);
    pageCount_->setAccessibleName(text.Text("acc_printpages"));
    report_ = new QLabel(this);
    report_->setAccessibleName(text.Text("acc_printreport"));
    report_->setWordWrap(true);

    output_ = new PrintOutput(
        context_,
        [this] {
            // The job is built when a command asks for it and reads the controls at that moment;
            // the painter keeps a reference to document_ itself, which SetBusy protects by
            // disabling the controls while the work runs.
            const PrintDocument& shown = Document();
            return PrintJob{shown.gameName, [&shown](QPagedPaintDevice& device, const std::atomic<bool>* cancel,
                                                     const PaintProgress& progress) {
                                return PaintDocument(device, shown, cancel, progress);
                            }};
        },
        this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(pageCount_);
    layout->addWidget(report_);
    layout->addWidget(output_);

    // The dialog follows the output: Close accepts it, busy changes lock the controls, and each
    // report becomes the report label's text.
    connect(output_, &PrintOutput::CloseRequested, this, &QDialog::accept);
    connect(output_, &PrintOutput::BusyChanged, this, &PrintDialog::SetBusy);
    connect(output_, &PrintOutput::Reported, report_, &QLabel::setText);
    // Only the options, panels and columns recount the pages; the mark and the offsets are not
    // connected to the count.
    for (QRadioButton* option : {listOption_, slipsOption_}) {
        connect(option, &QRadioButton::toggled, this, &PrintDialog::ShowPageCount);
    }
    connect(panels_, &QSpinBox::valueChanged, this, &PrintDialog::ShowPageCount);
    connect(columns_, &QSpinBox::valueChanged, this, &PrintDialog::ShowPageCount);
    TranslateWindow(this, text);

    if (gather) {
        // With gathered_ false, SetBusy keeps the controls off and ShowPageCount shows no count
        // until the tickets are in.
        gathered_ = false;
        pageCount_->setText(text.Text("msgprintgathering"));
        // Shared between the worker, which fills it, and the finish step, which reads it once the
        // work has ended.
        auto tickets = std::make_shared<std::optional<PrintTickets>>();
        output_->Run([gather = std::move(gather), tickets](WorkProgress& progress) { *tickets = gather(progress); },
                     [this, tickets] {
                         // A cancel, or a gathering that returned nothing, closes the dialog
                         // through the base reject, bypassing this class's reject, which would
                         // only cancel again.
                         if (output_->Work()->CancelRequested() || !*tickets) {
                             QDialog::reject();
                             return;
                         }
                         document_.tickets = std::move(**tickets);
                         gathered_ = true;
                         // Now that gathered_ is true, this enables the controls and shows the
                         // count.
                         SetBusy(false);
                     });
    } else {
        ShowPageCount();
    }
}

const PrintDocument& PrintDialog::Document() {
    document_.kind = slipsOption_->isChecked() ? PrintKind::Slips : PrintKind::List;
    document_.slip.panels = panels_->value();
    // Clamping maps an out-of-range index, such as -1 from an empty combo, onto one of the three
    // shapes.
    document_.slip.mark = static_cast<MarkShape>(std::clamp(mark_->currentIndex(), 0, 2));
    document_.slip.offsetX = offsetX_->value();
    document_.slip.offsetY = offsetY_->value();
    document_.slip.columns = columns_->value();
    // The page format is read from the current language on each call, so the foot follows a change
    // of language.
    document_.pageFormat = context_.localization.Text("printpage").toStdString();
    return document_;
}

void PrintDialog::SetBusy(bool busy) {
    // The controls open only when no work runs and the tickets have been gathered.
    const bool open = !busy && gathered_;
    for (QWidget* control : std::initializer_list<QWidget*>{listOption_, slipsOption_}) control->setEnabled(open);
    for (QWidget* slipControl : std::initializer_list<QWidget*>{panels_, mark_, offsetX_, offsetY_, columns_}) {
        slipControl->setEnabled(open && slipsOption_->isChecked());
    }
    if (open) ShowPageCount();
}

void PrintDialog::ShowPageCount() {
    for (QWidget* slipControl : std::initializer_list<QWidget*>{panels_, mark_, offsetX_, offsetY_, columns_}) {
        // The enabled state of the list option stands for "not busy and gathered", as SetBusy set
        // it.
        slipControl->setEnabled(slipsOption_->isChecked() && listOption_->isEnabled());
    }
    if (!gathered_) return;
    // Counted on A4 with the margins the PDF uses; a printer's paper may differ a little.
    const std::int64_t pages = PageCount(Document(), PaperArea{});
    pageCount_->setText(context_.localization.Text("msgprintpages").arg(document_.tickets.Count()).arg(pages));
}

void PrintDialog::reject() {
    // Escape or the close box during long work cancels the work; the dialog stays until it
    // has ended, since the work reads the dialog's tickets.
    if (output_->IsBusy()) {
        // The dialog stays open; it closes once the work's finish step sees the cancel.
        output_->Cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace tesseron
