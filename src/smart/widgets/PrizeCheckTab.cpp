#include "smart/widgets/PrizeCheckTab.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/Translation.h"
#include "common/NumberText.h"
#include "shared/widgets/RecentDrawingPanel.h"
#include "smart/core/PrizeCheck.h"
#include "smart/widgets/PrizeCheckModels.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tesseron {

namespace {
QListView* LineView(QWidget* parent, const char* name, std::string_view accessibleKey) {
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setUniformItemSizes(true);  // rows are not measured one by one: millions scroll at once
    SetAccessibleKey(view, accessibleKey);
    QFont fixed = view->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    view->setFont(fixed);
    return view;
}
}  // namespace

PrizeCheckTab::PrizeCheckTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    panel_ =
        new RecentDrawingPanel(PanelLayout{"Text7", 0, "Text7", 1, "TxtTebie", 0, false, "CmdShang3", "CmdXia3", true},
                               this);
    top->addWidget(panel_);
    auto* buttons = new QVBoxLayout;
    loadButton_ = new QPushButton(this);
    loadButton_->setObjectName("CmdLoadZhu");
    checkButton_ = new QPushButton(this);
    checkButton_->setObjectName("CmdCheck");
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("CmdCancel");
    cancelButton_->hide();
    coverageButton_ = new QPushButton(this);
    coverageButton_->setObjectName("CmdCoveragePrize");
    buttons->addWidget(loadButton_);
    buttons->addWidget(checkButton_);
    buttons->addWidget(coverageButton_);
    buttons->addWidget(cancelButton_);
    top->addLayout(buttons);
    top->addStretch();
    layout->addLayout(top);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("BarCheck");
    bar_->hide();
    layout->addWidget(bar_);

    lists_ = new QStackedWidget(this);
    ticketView_ = LineView(lists_, "List4", "acc_ticketlines");
    resultView_ = LineView(lists_, "List5", "acc_prizeresult");
    ticketModel_ = new TicketLinesModel(this);
    resultModel_ = new PrizeLinesModel(this);
    ticketView_->setModel(ticketModel_);
    resultView_->setModel(resultModel_);
    lists_->addWidget(ticketView_);
    lists_->addWidget(resultView_);
    lists_->setCurrentWidget(ticketView_);
    layout->addWidget(lists_, 1);
    work_ = new BackgroundWork(bar_, this);

    connect(loadButton_, &QPushButton::clicked, this, &PrizeCheckTab::LoadTickets);
    connect(checkButton_, &QPushButton::clicked, this, &PrizeCheckTab::Check);
    connect(cancelButton_, &QPushButton::clicked, this, &PrizeCheckTab::CancelWork);
    connect(coverageButton_, &QPushButton::clicked, this, &PrizeCheckTab::RequestCoverage);
    TranslateWindow(this, context_.localization);
}

PrizeCheckTab::~PrizeCheckTab() { work_->Abandon(); }

void PrizeCheckTab::FitToGame() { panel_->FitToGame(context_.currentGame.match); }

void PrizeCheckTab::SetBusy(bool busy) {
    loadButton_->setEnabled(!busy);
    checkButton_->setEnabled(!busy);
    coverageButton_->setEnabled(!busy);
    cancelButton_->setText(context_.localization.Text("msgcancel"));
    cancelButton_->setVisible(busy);
}

void PrizeCheckTab::CancelWork() { work_->Cancel(); }

void PrizeCheckTab::LoadTickets() {
    if (work_->IsRunning()) return;
    lists_->setCurrentWidget(ticketView_);
    const QString file = ChooseFileToOpen(context_, this, QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;
    auto loaded = std::make_shared<std::expected<TicketStore, TicketStoreError>>(
        std::unexpected(TicketStoreError{"cancelled", true}));
    const std::string path = file.toStdString();
    SetBusy(true);
    work_->Start(
        [path, loaded](WorkProgress& progress) {
            TicketStoreControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *loaded = TicketStore::Load(path, control);
        },
        [this, file, loaded] {
            SetBusy(false);
            if (!*loaded) {
                // The list keeps what it showed: a cancelled or failed load replaces nothing.
                if (!loaded->error().cancelled) {
                    context_.messages.ShowText(this, file + ' ' + context_.localization.Text("msgopenfail"));
                }
                return;
            }
            ticketModel_->SetStore(std::make_shared<const TicketStore>(std::move(**loaded)));
            loadedFile_ = file;
        });
}

void PrizeCheckTab::RequestCoverage() {
    if (work_->IsRunning()) return;
    const auto store = ticketModel_->Store();
    if (!store || store->Count() == 0 || loadedFile_.isEmpty()) {
        context_.messages.Show(this, "msgcoverageempty", Prompts::Icon::Information);
        return;
    }
    CoverageJob job;
    job.file = loadedFile_.toStdString();
    emit CoverageRequested(job);
}

void PrizeCheckTab::Check() {
    if (work_->IsRunning()) return;
    const auto store = ticketModel_->Store();
    if (!store || store->Count() == 0) return;
    const int match = std::clamp<int>(context_.currentGame.match, 0, kMaxDrawnNumbers);
    auto drawn = std::make_shared<std::vector<std::int16_t>>();
    for (int position = 1; position <= match; ++position) {
        const QLineEdit* box = panel_->NumberBox(position - 1);
        drawn->push_back(box != nullptr ? LeadingInt16(box->text().toStdString()) : std::int16_t{0});
    }
    auto outcome =
        std::make_shared<std::expected<PrizeCheckOutcome, FilterFailure>>(std::unexpected(FilterFailure::Cancelled));
    SetBusy(true);
    work_->Start(
        [store, drawn, outcome](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *outcome = CheckTickets(*store, *drawn, control);
        },
        [this, store, drawn, outcome, match] {
            SetBusy(false);
            if (!*outcome) return;  // cancelled: List5 shows what it showed
            const Localization& text = context_.localization;
            const std::array<std::int64_t, 8> tallies = (*outcome)->tallies;
            resultModel_->SetResult(store, std::move(**outcome), text.Text("message31"), text.Text("message26"));
            lists_->setCurrentWidget(resultView_);
            const MessageLookup lookup = [&text](std::string_view key) { return text.Text(key).toStdString(); };
            const std::string summary = PrizeSummary(*drawn, match, tallies, lookup) + "\r\n";
            context_.messages.ShowText(this, QString::fromStdString(summary), Prompts::Icon::Information);
        });
}

}  // namespace tesseron
