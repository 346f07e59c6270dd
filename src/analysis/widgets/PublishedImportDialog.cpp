/*
 * Lets the user set how a published drawing file is read, previews that reading, and imports the
 * file. choices_ holds only what the user fixed; Refresh combines it with the file content through
 * LayoutWithChoices into layout_. Refresh then writes layout_ back into the controls and rebuilds
 * the preview. Each control's handler updates choices_ and calls Refresh. RunImport imports with
 * layout_ and, once the drawings are stored, saves choices_ under the game's cpid for the next
 * file of that game.
 */
#include "analysis/widgets/PublishedImportDialog.h"

#include "analysis/core/DrawingEntry.h"
#include "analysis/core/PublishedDrawings.h"
#include "analysis/widgets/PublishedPreviewModel.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/Placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace tesseron {

namespace {

// Same order as the separator combo's items, so combo index 1 means ';'.
constexpr char kSeparators[] = {',', ';', '\t'};
// Same order as the date-order combo's items; index 0 leaves the order open.
constexpr DateOrder kOrders[] = {DateOrder::Unknown, DateOrder::MonthDayYear, DateOrder::DayMonthYear,
                                 DateOrder::YearMonthDay};
// The report names at most this many refused lines; any beyond are only counted.
constexpr std::size_t kListedRefusals = 10;

}  // namespace

PublishedImportDialog::PublishedImportDialog(AppContext& context, const Database& database, const QString& fileName,
                                             std::string content, QWidget* parent)
    : QDialog(parent),
      context_(context),
      database_(database),
      game_(context.currentGame),
      content_(std::move(content)) {
    setObjectName("frmimport");
    setWindowModality(Qt::ApplicationModal);
    // The dialog deletes itself once closed, whether by accept or reject.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto remembered = LoadLayoutChoices(context_.programFolder);
    // Choices remembered under this game's cpid replace the defaults. With none remembered, every
    // setting is left to LayoutWithChoices.
    if (const auto found = remembered.find(game_.cpid); found != remembered.end()) choices_ = found->second;
    // The controls must exist before Refresh writes the layout into them.
    BuildControls(fileName);
    Refresh();
}

void PublishedImportDialog::BuildControls(const QString& fileName) {
    const Localization& text = context_.localization;
    auto* fileLabel = new QLabel(this);
    fileLabel->setObjectName("LblImportFile");

    auto* options = new QGroupBox(this);
    options->setObjectName("FraImportOptions");
    auto* form = new QFormLayout(options);
    // Adds a form row whose named label has the control as its buddy, so the label's mnemonic
    // moves focus to that control.
    auto label = [&](const char* name, QWidget* buddy) {
        auto* made = new QLabel(options);
        made->setObjectName(name);
        made->setBuddy(buddy);
        form->addRow(made, buddy);
    };
    separator_ = new QComboBox(options);
    separator_->setObjectName("CboImportSeparator");
    for (const char* key : {"importseparatorcomma", "importseparatorsemicolon", "importseparatortab"}) {
        separator_->addItem(text.Text(key));
    }
    label("LblImportSeparator", separator_);
    header_ = new QCheckBox(options);
    header_->setObjectName("ChkImportHeader");
    header_->setText(text.Text("ChkImportHeader"));
    // The check box carries its own text, so its row has no label.
    form->addRow(QString(), header_);
    dateColumn_ = new QSpinBox(options);
    dateColumn_->setObjectName("TxtImportDateColumn");
    // The spin box shows the column 1-based, while choices_ and layout_ keep it 0-based.
    dateColumn_->setRange(1, 99);
    label("LblImportDateColumn", dateColumn_);
    dateOrder_ = new QComboBox(options);
    dateOrder_->setObjectName("CboImportDateOrder");
    for (const char* key : {"importorderunknown", "importordermdy", "importorderdmy", "importorderymd"}) {
        dateOrder_->addItem(text.Text(key));
    }
    label("LblImportDateOrder", dateOrder_);

    auto* previewFrame = new QGroupBox(this);
    previewFrame->setObjectName("FraImportPreview");
    auto* previewLayout = new QVBoxLayout(previewFrame);
    model_ = new PublishedPreviewModel(text, this);
    preview_ = new QTableView(previewFrame);
    PassTabOn(preview_);
    preview_->setObjectName("GrdImportPreview");
    preview_->setModel(model_);
    preview_->verticalHeader()->hide();
    preview_->horizontalHeader()->setStretchLastSection(true);
    preview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetAccessibleKey(preview_, "FraImportPreview", std::nullopt);
    problem_ = new QLabel(previewFrame);
    problem_->setObjectName("LblImportProblem");
    problem_->setWordWrap(true);
    previewLayout->addWidget(preview_);
    previewLayout->addWidget(problem_);

    auto* detect = new QPushButton(this);
    detect->setObjectName("CmdImportDetect");
    importButton_ = new QPushButton(this);
    importButton_->setObjectName("CmdImportRun");
    importButton_->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("CmdImportCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detect);
    buttons->addStretch();
    buttons->addWidget(importButton_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(options);
    layout->addWidget(previewFrame, 1);
    layout->addLayout(buttons);

    connect(separator_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Relies on the combo items matching kSeparators index for index.
        choices_.separator = kSeparators[index];
        // The header and the date column were found under the old separator.
        choices_.header.reset();
        // Clearing both leaves them open for LayoutWithChoices to fill under the new separator.
        choices_.dateColumn.reset();
        Refresh();
    });
    connect(header_, &QCheckBox::toggled, this, [this](bool checked) {
        choices_.header = checked;
        Refresh();
    });
    connect(dateColumn_, &QSpinBox::valueChanged, this, [this](int column) {
        // A spin value of 3 becomes column index 2.
        choices_.dateColumn = column - 1;
        Refresh();
    });
    connect(dateOrder_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Picking the unknown entry drops the user's order, leaving it open, rather than fixing it
        // as unknown.
        if (kOrders[index] == DateOrder::Unknown) choices_.dateOrder.reset();
        else choices_.dateOrder = kOrders[index];
        Refresh();
    });
    connect(detect, &QPushButton::clicked, this, [this] {
        // Forgets every user choice, so the next layout rests on the content alone.
        choices_ = {};
        Refresh();
    });
    connect(importButton_, &QPushButton::clicked, this, &PublishedImportDialog::RunImport);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // TranslateWindow runs first, then the file label and title are set explicitly. The label gets
    // the file name appended without its folder.
    TranslateWindow(this, text);
    fileLabel->setText(text.Text("LblImportFile") + ' ' + QFileInfo(fileName).fileName());
    setWindowTitle(text.Text("frmimport"));
    resize(720, 560);
    PlaceWindow(this);
}

void PublishedImportDialog::Refresh() {
    // Fields the user left open come back filled in layout_.
    layout_ = LayoutWithChoices(content_, choices_);
    {
        // Signals are blocked so that writing the layout into the controls does not fire their
        // handlers. Otherwise the handlers would turn the filled-in values into user choices and
        // call Refresh again.
        const QSignalBlocker blockSeparator(separator_);
        const QSignalBlocker blockHeader(header_);
        const QSignalBlocker blockColumn(dateColumn_);
        const QSignalBlocker blockOrder(dateOrder_);
        // A reverse lookup of the layout's separator in kSeparators gives the combo index.
        separator_->setCurrentIndex(static_cast<int>(
            std::find(std::begin(kSeparators), std::end(kSeparators), layout_.separator) - std::begin(kSeparators)));
        header_->setChecked(layout_.header);
        dateColumn_->setValue(layout_.dateColumn + 1);
        dateOrder_->setCurrentIndex(static_cast<int>(
            std::find(std::begin(kOrders), std::end(kOrders), layout_.dateOrder) - std::begin(kOrders)));
    }
    // Only the first kPreviewLines lines are read for the preview.
    std::vector<PublishedLine> lines = ReadPublishedLines(content_, layout_, game_, kPreviewLines);
    // The preview says which drawings the import will skip, as the import decides it.
    std::vector<bool> skipped(lines.size());
    std::set<std::string> seen;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].outcome != PublishedLine::Outcome::Drawing) continue;
        const auto stored = HasDrawing(database_, game_.cpid, lines[index].label);
        // A drawing line is marked skipped when its label came earlier in the preview or
        // HasDrawing reports it stored. If HasDrawing gives no value, the line stays unmarked. For
        // example, of two lines with the same label, the second is marked.
        skipped[index] = !seen.insert(lines[index].label).second || (stored && *stored);
    }
    model_->SetLines(std::move(lines), std::move(skipped), game_);
    preview_->resizeColumnsToContents();
    const Localization& text = context_.localization;
    switch (ProblemOf(layout_)) {
        case LayoutProblem::NoDateColumn: problem_->setText(text.Text("importnodatecolumn")); break;
        case LayoutProblem::DateOrderUnknown: problem_->setText(text.Text("importneedorder")); break;
        // With no problem, the label shows its ordinary caption text.
        case LayoutProblem::None: problem_->setText(text.Text("LblImportProblem")); break;
    }
    // The button stays off while the layout has a problem, which is why RunImport never meets one.
    importButton_->setEnabled(ProblemOf(layout_) == LayoutProblem::None);
}

void PublishedImportDialog::RunImport() {
    const Localization& text = context_.localization;
    // Imports the whole content, not just the preview lines, with the layout the controls show.
    const auto report = ImportPublishedDrawings(database_, game_, content_, layout_);
    if (!report) {
        // A layout problem cannot get here (the button is off); a store failure stored nothing.
        context_.messages.ShowText(this,
                                   text.Text("msgimportfail") + '\n' + QString::fromStdString(report.error().message));
        // The dialog stays open, so the user can change the layout and try again.
        return;
    }
    // The choices are reloaded from disk so entries for other games are kept; only this game's
    // entry is replaced.
    auto remembered = LoadLayoutChoices(context_.programFolder);
    remembered[game_.cpid] = choices_;
    if (auto saved = SaveLayoutChoices(context_.programFolder, remembered); !saved) {
        // The drawings are stored; only the choices are lost, which the user is told of.
        context_.messages.ShowText(this, text.Text("msgsavefail") + '\n' + QString::fromStdString(saved.error()));
    }
    QString message =
        text.Text("message35") + '\n' +
        text.Text("msgpublishedreport").arg(report->added).arg(report->skipped).arg(report->rejected.size());
    // Each refused line is named by its line number and the reason ReadAsText gives for it. With
    // 14 refused lines, 10 are listed and the check below adds that 4 more were refused.
    for (std::size_t index = 0; index < report->rejected.size() && index < kListedRefusals; ++index) {
        const PublishedLine& line = report->rejected[index];
        message += '\n' + text.Text("msgimportrefusedline").arg(line.lineNumber).arg(model_->ReadAsText(line));
    }
    if (report->rejected.size() > kListedRefusals) {
        message += '\n' + text.Text("msgimportmore").arg(report->rejected.size() - kListedRefusals);
    }
    context_.messages.ShowText(this, message, Prompts::Icon::Information);
    // The other windows only need to follow when something was stored.
    if (report->added > 0) emit DrawingsImported();
    // Closes with accept, after which the dialog deletes itself.
    accept();
}

}  // namespace tesseron
