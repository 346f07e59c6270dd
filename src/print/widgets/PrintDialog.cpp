#include "print/widgets/PrintDialog.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/SaveDialog.h"
#include "app/widgets/Translation.h"
#include "print/paint/PrintPainting.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tesseron {

namespace {

QLabel* NamedLabel(const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QDoubleSpinBox* OffsetBox(const char* name, double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-30.0, 30.0);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

}  // namespace

PrintDialog::PrintDialog(AppContext& context, PrintDocument document, QWidget* parent)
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
    panels_->setRange(1, 12);
    panels_->setValue(document_.slip.panels);
    mark_ = new QComboBox(this);
    mark_->setObjectName("CboPrintMark");
    for (const char* key : {"printmarkcross", "printmarkbox", "printmarkdot"}) mark_->addItem(text.Text(key));
    mark_->setCurrentIndex(static_cast<int>(document_.slip.mark));
    offsetX_ = OffsetBox("TxtPrintOffsetX", document_.slip.offsetX, this);
    offsetY_ = OffsetBox("TxtPrintOffsetY", document_.slip.offsetY, this);

    auto* settings = new QGridLayout;
    settings->addWidget(listOption_, 0, 0, 1, 2);
    settings->addWidget(slipsOption_, 1, 0, 1, 2);
    QLabel* panelsLabel = NamedLabel("LabPrintPanels", panels_, this);
    QLabel* markLabel = NamedLabel("LabPrintMark", mark_, this);
    QLabel* offsetXLabel = NamedLabel("LabPrintOffsetX", offsetX_, this);
    QLabel* offsetYLabel = NamedLabel("LabPrintOffsetY", offsetY_, this);
    settings->addWidget(panelsLabel, 2, 0);
    settings->addWidget(panels_, 2, 1);
    settings->addWidget(markLabel, 3, 0);
    settings->addWidget(mark_, 3, 1);
    settings->addWidget(offsetXLabel, 4, 0);
    settings->addWidget(offsetX_, 4, 1);
    settings->addWidget(offsetYLabel, 5, 0);
    settings->addWidget(offsetY_, 5, 1);
    SetAccessibleLabel(panels_, panelsLabel);
    SetAccessibleLabel(mark_, markLabel);
    SetAccessibleLabel(offsetX_, offsetXLabel);
    SetAccessibleLabel(offsetY_, offsetYLabel);

    // The count of tickets and pages, composed from its own key (the label has no name, so
    // the translation of captions leaves it alone).
    pageCount_ = new QLabel(this);
    pageCount_->setAccessibleName(text.Text("acc_printpages"));

    auto* preview = new QPushButton(this);
    preview->setObjectName("CmdPrintPreview");
    auto* pdf = new QPushButton(this);
    pdf->setObjectName("CmdPrintPdf");
    auto* close = new QPushButton(this);
    close->setObjectName("CmdPrintClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addWidget(pdf);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(pageCount_);
    layout->addLayout(buttons);

    connect(preview, &QPushButton::clicked, this, &PrintDialog::ShowPreview);
    connect(pdf, &QPushButton::clicked, this, &PrintDialog::PrintToPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (QRadioButton* option : {listOption_, slipsOption_}) {
        connect(option, &QRadioButton::toggled, this, &PrintDialog::ShowPageCount);
    }
    connect(panels_, &QSpinBox::valueChanged, this, &PrintDialog::ShowPageCount);
    TranslateWindow(this, text);
    ShowPageCount();
}

const PrintDocument& PrintDialog::Document() {
    document_.kind = slipsOption_->isChecked() ? PrintKind::Slips : PrintKind::List;
    document_.slip.panels = panels_->value();
    document_.slip.mark = static_cast<MarkShape>(std::clamp(mark_->currentIndex(), 0, 2));
    document_.slip.offsetX = offsetX_->value();
    document_.slip.offsetY = offsetY_->value();
    document_.pageFormat = context_.localization.Text("printpage").toStdString();
    return document_;
}

void PrintDialog::ShowPageCount() {
    for (QWidget* slipControl : std::initializer_list<QWidget*>{panels_, mark_, offsetX_, offsetY_}) {
        slipControl->setEnabled(slipsOption_->isChecked());
    }
    // Counted on A4 with the margins the PDF uses; a printer's paper may differ a little.
    const std::int64_t pages = PageCount(Document(), PaperArea{});
    pageCount_->setText(context_.localization.Text("msgprintpages").arg(document_.tickets.Count()).arg(pages));
}

void PrintDialog::ShowPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("frmprintpreview");
    preview.setWindowTitle(context_.localization.Text("frmprint"));
    const PrintDocument& document = Document();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&document](QPrinter* target) { PaintDocument(*target, document); });
    preview.exec();
}

void PrintDialog::PrintToPdf() {
    const QString file = ChooseFileToSave(context_, this, context_.localization.Text("msgpdffilter"));
    if (file.isEmpty()) return;
    const auto written = WritePrintPdf(Document(), file.toStdString());
    if (!written) {
        context_.prompts
            .ShowMessage(this, windowTitle(),
                         context_.localization.Text("msgprintpdffailed").arg(QString::fromStdString(written.error())),
                         Prompts::Icon::Warning);
        return;
    }
    context_.prompts.ShowMessage(this, windowTitle(), context_.localization.Text("msgprintpdfdone").arg(file),
                                 Prompts::Icon::Information);
}

}  // namespace tesseron
