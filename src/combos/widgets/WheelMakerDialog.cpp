/*
 * Collects a wheel job (numbers, ticket size, guarantee, drawn-among, key numbers, seconds), runs
 * MakeWheel off the window's thread through BackgroundWork and hands the tickets to a
 * WheelResultPanel that shares that same work object. Start reads and checks the job, clears the
 * old result, then runs the search while the bar tracks elapsed time and queued calls update the
 * best count; SearchEnded shows the tickets or the error. SetSearching locks the inputs while the
 * search or the panel's own work runs. A close during work cancels it and sets closeWhenEnded_, so
 * the real close comes when the work ends.
 */
#include "combos/widgets/WheelMakerDialog.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/Translation.h"
#include "combos/core/WheelTicketText.h"
#include "combos/widgets/WheelResultPanel.h"
#include "wheels/core/ShippedWheelStart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tesseron {

namespace {

QSpinBox* NumberBox(const char* name, int lowest, int highest, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    // Clamped before setting: a current game of match 3 opens the ticket size box at 4, one of 9
    // at 7.
    box->setValue(std::clamp(value, lowest, highest));
    return box;
}

QLabel* LabelFor(const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    // The label starts empty; its object name lets the caption pass fill it, and the buddy link
    // gives the field its mnemonic and spoken name.
    SetAccessibleLabel(buddy, label);
    return label;
}

}  // namespace

WheelMakerDialog::WheelMakerDialog(AppContext& context, const std::vector<int>& numbers, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("frmmakewheel");
    const Localization& text = context_.localization;
    setWindowTitle(text.Text("frmmakewheel"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName("PrgMake");
    // The bar goes to BackgroundWork below, which drives it during work; SearchEnded sets it back
    // to zero.
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    SetAccessibleKey(bar_, "acc_makeprogress");
    work_ = new BackgroundWork(bar_, this);

    numbers_ = new QLineEdit(QString::fromStdString(NumbersText(numbers)), this);
    numbers_->setObjectName("TxtMakeNumbers");
    // The game's ticket size where the search can make one, else the nearest it can.
    ticketSize_ = NumberBox("TxtMakeSize", 4, 7, context_.currentGame.match, this);
    guaranteed_ = NumberBox("TxtMakeGuaranteed", 1, 7, 4, this);
    drawnAmong_ = NumberBox("TxtMakeDrawn", 1, kMostWheelDrawnAmong, 5, this);
    keys_ = new QLineEdit(this);
    keys_->setObjectName("TxtMakeKeys");
    seconds_ = NumberBox("TxtMakeSeconds", 1, 3600, 10, this);

    auto* form = new QGridLayout;
    form->addWidget(LabelFor("LabMakeNumbers", numbers_, this), 0, 0);
    form->addWidget(numbers_, 0, 1, 1, 3);
    form->addWidget(LabelFor("LabMakeSize", ticketSize_, this), 1, 0);
    form->addWidget(ticketSize_, 1, 1);
    form->addWidget(LabelFor("LabMakeGuaranteed", guaranteed_, this), 2, 0);
    auto* guarantee = new QHBoxLayout;
    guarantee->addWidget(guaranteed_);
    guarantee->addWidget(LabelFor("LabMakeDrawn", drawnAmong_, this));
    guarantee->addWidget(drawnAmong_);
    guarantee->addStretch(1);
    form->addLayout(guarantee, 2, 1, 1, 3);
    form->addWidget(LabelFor("LabMakeKeys", keys_, this), 3, 0);
    form->addWidget(keys_, 3, 1, 1, 3);
    form->addWidget(LabelFor("LabMakeSeconds", seconds_, this), 4, 0);
    form->addWidget(seconds_, 4, 1);
    form->setColumnStretch(3, 1);
    // The short captions ("if") read as a phrase of the form; a screen reader gets the whole.
    SetAccessibleKey(ticketSize_, "acc_makesize");
    SetAccessibleKey(drawnAmong_, "acc_makedrawn");

    start_ = new QPushButton(this);
    start_->setObjectName("CmdMakeStart");
    start_->setDefault(true);
    stop_ = new QPushButton(this);
    stop_->setObjectName("CmdMakeStop");
    close_ = new QPushButton(this);
    close_->setObjectName("CmdMakeClose");
    auto* commands = new QHBoxLayout;
    commands->addWidget(start_);
    commands->addWidget(stop_);
    commands->addStretch(1);
    commands->addWidget(close_);

    // The counts are composed from keys; unnamed, so the caption pass leaves them alone.
    best_ = new QLabel(this);
    best_->setAccessibleName(text.Text("acc_makebest"));
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setAccessibleName(text.Text("acc_makesummary"));
    // The panel gets this dialog's BackgroundWork, so its jobs run on the same work object and bar
    // as the search.
    result_ = new WheelResultPanel(context_, *work_, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(commands);
    layout->addWidget(bar_);
    layout->addWidget(best_);
    layout->addWidget(summary_);
    layout->addWidget(result_, 1);

    connect(start_, &QPushButton::clicked, this, &WheelMakerDialog::Start);
    connect(stop_, &QPushButton::clicked, this, &WheelMakerDialog::Stop);
    connect(close_, &QPushButton::clicked, this, &WheelMakerDialog::reject);
    connect(result_, &WheelResultPanel::HandOverRequested, this, &WheelMakerDialog::HandOverRequested);
    connect(result_, &WheelResultPanel::PrintRequested, this, &WheelMakerDialog::PrintRequested);
    connect(result_, &WheelResultPanel::CoverageRequested, this, &WheelMakerDialog::CoverageRequested);
    // The panel's busy state locks the same controls as a search; when its work ends with a close
    // pending, the dialog closes then.
    connect(result_, &WheelResultPanel::BusyChanged, this, [this](bool busy) {
        SetSearching(busy);
        if (!busy && closeWhenEnded_) QDialog::reject();
    });
    // Run after every named widget exists, so each caption is filled.
    TranslateWindow(this, text);
    // Idle at first: Stop disabled, inputs and Start enabled.
    SetSearching(false);
    resize(560, 520);
}

WheelMakerDialog::~WheelMakerDialog() {
    // The search reports to this window: it must end before the window goes.
    work_->Abandon();
}

bool WheelMakerDialog::IsSearching() const { return work_->IsRunning(); }

void WheelMakerDialog::SetSearching(bool searching) {
    // Start is among the locked controls, and Start also returns at once while work runs, so a
    // second search cannot begin.
    for (QWidget* control :
         std::initializer_list<QWidget*>{numbers_, ticketSize_, guaranteed_, drawnAmong_, keys_, seconds_, start_}) {
        control->setEnabled(!searching);
    }
    stop_->setEnabled(searching);
    result_->SetIdle(!searching);
}

std::optional<WheelJob> WheelMakerDialog::ReadJob() {
    const Localization& text = context_.localization;
    // The first text that does not parse stops the read; the message carries the parser's own
    // error text.
    const auto numbers = ParseTypedNumbers(numbers_->text().toStdString());
    if (!numbers) {
        context_.messages.ShowText(this, text.Text("msgmakenumbertext").arg(QString::fromStdString(numbers.error())));
        return std::nullopt;
    }
    const auto keys = ParseTypedNumbers(keys_->text().toStdString());
    if (!keys) {
        context_.messages.ShowText(this, text.Text("msgmakenumbertext").arg(QString::fromStdString(keys.error())));
        return std::nullopt;
    }
    WheelJob job;
    job.numbers = *numbers;
    job.keys = *keys;
    job.ticketSize = ticketSize_->value();
    job.guaranteed = guaranteed_->value();
    job.drawnAmong = drawnAmong_->value();
    job.budget = std::chrono::seconds(seconds_->value());
    // Range and cross-field checks are CheckWheelJob's; the dialog only shows the problem it
    // reports.
    if (const auto checked = CheckWheelJob(job); !checked) {
        ShowJobError(checked.error());
        return std::nullopt;
    }
    // A choice equal to an item of the nine lists starts from its matrix, the player's own
    // inc/ before the shipped one, as the wheel tab reads them.
    const std::filesystem::path folders[] = {context_.programFolder / "inc", context_.shippedFolder / "inc"};
    // Without a matching matrix, job.start keeps its default and the search starts from nothing.
    if (auto start = ShippedWheelStart(job, folders)) job.start = std::move(*start);
    return job;
}

void WheelMakerDialog::ShowJobError(const WheelJobError& error) {
    // The default covers a problem value none of the cases names.
    const char* key = "msgmakebadnumbers";
    switch (error.problem) {
        case WheelJobProblem::kBadNumbers: key = "msgmakebadnumbers"; break;
        case WheelJobProblem::kBadGuarantee: key = "msgmakebadguarantee"; break;
        case WheelJobProblem::kBadKeys: key = "msgmakebadkeys"; break;
        case WheelJobProblem::kBadTickets: key = "msgrepairbadtickets"; break;
        case WheelJobProblem::kTooLarge: key = "msgmaketoolarge"; break;
    }
    QString message = context_.localization.Text(key);
    // Which limit was passed is the core's own sentence: it names the figures.
    if (error.problem == WheelJobProblem::kTooLarge) message += "\n" + QString::fromStdString(error.message);
    context_.messages.ShowText(this, message);
}

void WheelMakerDialog::Start() {
    if (work_->IsRunning()) return;
    std::optional<WheelJob> job = ReadJob();
    if (!job) return;
    // Old tickets and summary go before the search, so a failed run never leaves the previous
    // wheel on show.
    result_->SetTickets({});
    summary_->clear();
    best_->setText(context_.localization.Text("msgmakesearching"));
    SetSearching(true);
    // Shared by the work body and the end callback; preset to a kTooLarge error with an empty
    // message, the value SearchEnded reads if MakeWheel's result never replaces it.
    auto outcome = std::make_shared<std::expected<MadeWheel, WheelJobError>>(
        std::unexpected(WheelJobError{WheelJobProblem::kTooLarge, {}}));
    work_->Start(
        [this, job = *job, outcome](WorkProgress& progress) {
            // The budget is at least 1 and the elapsed count is capped at it: with a budget of 10,
            // an elapsed 12 reports 10 of 10, never past a full bar.
            const auto budget = std::max<std::int64_t>(1, job.budget.count());
            std::size_t told = 0;
            *outcome = MakeWheel(job, progress.cancel, [&](const WheelSearchState& state) {
                progress.Report(std::min<std::int64_t>(state.elapsed.count(), budget), budget);
                // Only a new, nonzero best is posted; told keeps the last one sent, so a repeated
                // count is not sent twice.
                if (state.bestTickets == 0 || state.bestTickets == told) return;
                told = state.bestTickets;
                // The callback runs inside the work body; a queued call with this as context runs
                // ShowBest on the dialog's thread.
                QMetaObject::invokeMethod(
                    this, [this, count = state.bestTickets] { ShowBest(count); }, Qt::QueuedConnection);
            });
        },
        [this, outcome, job = *job] { SearchEnded(*outcome, job); });
}

// Cancels through progress.cancel; a wheel MakeWheel still returns is shown with the stopped note.
void WheelMakerDialog::Stop() { work_->Cancel(); }

void WheelMakerDialog::ShowBest(std::size_t tickets) {
    best_->setText(context_.localization.Text("msgmakebest").arg(tickets));
}

void WheelMakerDialog::SearchEnded(const std::expected<MadeWheel, WheelJobError>& made, const WheelJob& job) {
    SetSearching(false);
    bar_->setValue(0);
    // A pending close wins: no result or error is shown.
    if (closeWhenEnded_) {
        QDialog::reject();
        return;
    }
    if (!made) {
        best_->clear();
        ShowJobError(made.error());
        return;
    }
    const Localization& text = context_.localization;
    // The final count, from the tickets actually made, replaces any count shown while searching.
    ShowBest(made->tickets.size());
    result_->SetTickets(made->tickets, job.numbers);
    // Filled in order: tickets made, drawn-among, count of numbers, guaranteed.
    QString summary = text.Text("msgmakedone")
                          .arg(made->tickets.size())
                          .arg(job.drawnAmong)
                          .arg(job.numbers.size())
                          .arg(job.guaranteed);
    if (made->fromStart) summary += ' ' + text.Text("msgmakefromshipped");
    if (made->stopped) summary += ' ' + text.Text("msgmakestopped");
    summary_->setText(summary);
}

void WheelMakerDialog::reject() {
    // Escape or the close button during work lands here too: the flag is set and the work
    // cancelled, and SearchEnded or the panel's busy handler closes once the work stops.
    if (work_->IsRunning()) {
        closeWhenEnded_ = true;
        work_->Cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace tesseron
