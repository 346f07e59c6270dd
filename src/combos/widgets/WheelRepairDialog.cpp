/*
 * Runs the repair window: the given tickets come from the constructor or from LoadFile, and
 * SetGiven stores them, fills the numbers box and shows them in the result panel. Test and Repair
 * each read the numbers and guarantee through ReadGuarantee, refuse bad input with a message, then
 * start on the window's BackgroundWork with a shared outcome that the worker lambda writes and the
 * finishing lambda reads. SetWorking keeps the inputs off while that work, or a save started from
 * the result panel, runs. Closing during work only cancels it and sets closeWhenEnded_; the path
 * that ends the work then closes the window.
 */
#include "combos/widgets/WheelRepairDialog.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/Translation.h"
#include "combos/core/WheelTicketText.h"
#include "combos/widgets/WheelResultPanel.h"
#include "common/InputFile.h"

#include <QDir>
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

// The largest ticket file read: far more tickets than any wheel the check can take.
constexpr std::uint64_t kLargestTicketFile = std::uint64_t{64} << 20;

// The start value is clamped into [lowest, highest] first, so NumberBox(name, 1, 7, 9, parent)
// starts at 7.
QSpinBox* NumberBox(const char* name, int lowest, int highest, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    box->setValue(std::clamp(value, lowest, highest));
    return box;
}

// The label gets no text here; it is made the buddy's mnemonic target and its accessible label.
QLabel* LabelFor(const char* name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    SetAccessibleLabel(buddy, label);
    return label;
}

QPushButton* Button(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

WheelRepairDialog::WheelRepairDialog(AppContext& context, std::vector<std::vector<int>> listTickets, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("frmrepairwheel");
    const Localization& text = context_.localization;
    setWindowTitle(text.Text("frmrepairwheel"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName("PrgRepair");
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    SetAccessibleKey(bar_, "acc_repairprogress");
    // The work drives bar_ and must exist before result_, which takes *work_ by reference.
    work_ = new BackgroundWork(bar_, this);

    sourceLabel_ = new QLabel(this);
    sourceLabel_->setWordWrap(true);
    sourceLabel_->setAccessibleName(text.Text("acc_repairsource"));
    open_ = Button("CmdRepairOpen", this);
    numbers_ = new QLineEdit(this);
    numbers_->setObjectName("TxtRepairNumbers");
    // The defaults make the guarantee read "4 if 5".
    guaranteed_ = NumberBox("TxtRepairGuaranteed", 1, 7, 4, this);
    drawnAmong_ = NumberBox("TxtRepairDrawn", 1, 20, 5, this);
    seconds_ = NumberBox("TxtRepairSeconds", 1, 3600, 10, this);

    auto* form = new QGridLayout;
    form->addWidget(sourceLabel_, 0, 0, 1, 3);
    form->addWidget(open_, 0, 3);
    form->addWidget(LabelFor("LabRepairNumbers", numbers_, this), 1, 0);
    form->addWidget(numbers_, 1, 1, 1, 3);
    form->addWidget(LabelFor("LabRepairGuaranteed", guaranteed_, this), 2, 0);
    auto* guarantee = new QHBoxLayout;
    guarantee->addWidget(guaranteed_);
    guarantee->addWidget(LabelFor("LabRepairDrawn", drawnAmong_, this));
    guarantee->addWidget(drawnAmong_);
    guarantee->addStretch(1);
    form->addLayout(guarantee, 2, 1, 1, 3);
    form->addWidget(LabelFor("LabRepairSeconds", seconds_, this), 3, 0);
    form->addWidget(seconds_, 3, 1);
    form->setColumnStretch(2, 1);
    // "if" reads as a phrase of the form; a screen reader gets the whole.
    SetAccessibleKey(drawnAmong_, "acc_makedrawn");

    test_ = Button("CmdRepairTest", this);
    // Enter runs Test, the check that changes nothing.
    test_->setDefault(true);
    repair_ = Button("CmdRepairRun", this);
    stop_ = Button("CmdRepairStop", this);
    close_ = Button("CmdRepairClose", this);
    auto* commands = new QHBoxLayout;
    commands->addWidget(test_);
    commands->addWidget(repair_);
    commands->addWidget(stop_);
    commands->addStretch(1);
    commands->addWidget(close_);

    best_ = new QLabel(this);
    best_->setAccessibleName(text.Text("acc_makebest"));
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAccessibleName(text.Text("acc_repairsummary"));
    result_ = new WheelResultPanel(context_, *work_, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(commands);
    layout->addWidget(bar_);
    layout->addWidget(best_);
    layout->addWidget(summary_);
    layout->addWidget(result_, 1);

    connect(open_, &QPushButton::clicked, this, &WheelRepairDialog::OpenFile);
    connect(test_, &QPushButton::clicked, this, &WheelRepairDialog::Test);
    connect(repair_, &QPushButton::clicked, this, &WheelRepairDialog::Repair);
    connect(stop_, &QPushButton::clicked, this, &WheelRepairDialog::Stop);
    // Close goes through the reject override, so a running search is stopped before the window
    // goes.
    connect(close_, &QPushButton::clicked, this, &WheelRepairDialog::reject);
    connect(result_, &WheelResultPanel::HandOverRequested, this, &WheelRepairDialog::HandOverRequested);
    connect(result_, &WheelResultPanel::PrintRequested, this, &WheelRepairDialog::PrintRequested);
    connect(result_, &WheelResultPanel::CoverageRequested, this, &WheelRepairDialog::CoverageRequested);
    // A save in the panel locks the inputs and lets Stop cancel it; a close asked for during the
    // save happens when it ends.
    connect(result_, &WheelResultPanel::BusyChanged, this, [this](bool busy) {
        SetWorking(busy, busy);
        if (!busy && closeWhenEnded_) QDialog::reject();
    });
    TranslateWindow(this, text);
    // An empty source marks the tickets as the combination list's; SetWorking afterwards enables
    // Test and Repair only if there are tickets.
    SetGiven(std::move(listTickets), {});
    SetWorking(false, false);
    resize(560, 540);
}

WheelRepairDialog::~WheelRepairDialog() { work_->Abandon(); }

bool WheelRepairDialog::IsWorking() const { return work_->IsRunning(); }

// The loop turns every input off while working; when idle, Test and Repair are then switched back
// off if there are no tickets to check.
void WheelRepairDialog::SetWorking(bool working, bool stoppable) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{open_, numbers_, guaranteed_, drawnAmong_, seconds_, test_, repair_}) {
        control->setEnabled(!working);
    }
    if (!working) {
        test_->setEnabled(!given_.empty());
        repair_->setEnabled(!given_.empty());
    }
    // Stop is on only while stoppable work runs.
    stop_->setEnabled(working && stoppable);
    result_->SetIdle(!working);
}

// Replaces the tested tickets, derives the numbers box from the numbers on them, and clears the
// old best count and summary.
void WheelRepairDialog::SetGiven(std::vector<std::vector<int>> tickets, QString source) {
    given_ = std::move(tickets);
    source_ = std::move(source);
    numbers_->setText(QString::fromStdString(NumbersText(NumbersOfTickets(given_))));
    // A 6-number set is most often checked for what 5 drawn numbers bring; never more than
    // its tickets hold.
    if (!given_.empty()) {
        // The first ticket's size is taken as the ticket size: with 3-number tickets a guarantee
        // of 4 becomes 3.
        const int size = static_cast<int>(given_.front().size());
        guaranteed_->setValue(std::min(guaranteed_->value(), size));
    }
    best_->clear();
    summary_->clear();
    result_->SetTickets(given_);
    ShowSource();
}

// Three cases: no tickets, tickets from the combination list (count only), or tickets from a file
// (count and path in native separators).
void WheelRepairDialog::ShowSource() {
    const Localization& text = context_.localization;
    if (given_.empty()) {
        sourceLabel_->setText(text.Text("msgrepairnone"));
    } else if (source_.isEmpty()) {
        sourceLabel_->setText(text.Text("msgrepairfromlist").arg(given_.size()));
    } else {
        sourceLabel_->setText(text.Text("msgrepairfromfile").arg(given_.size()).arg(QDir::toNativeSeparators(source_)));
    }
}

void WheelRepairDialog::OpenFile() {
    // Ignored while work runs, even when called directly rather than from the disabled button.
    if (work_->IsRunning()) return;
    const QString file = ChooseFileToOpen(context_, this, QStringLiteral("txt files(*.txt)|*.txt"));
    if (!file.isEmpty()) LoadFile(file);
}

// On failure the current tickets stay; on success they are replaced and the buttons are reset for
// the new set.
bool WheelRepairDialog::LoadFile(const QString& file) {
    // The read is capped at kLargestTicketFile, 64 << 20 = 67,108,864.
    const auto text = ReadInputFile(file.toStdString(), kLargestTicketFile, "a ticket file");
    if (!text) {
        context_.messages.ShowText(this, file + ' ' + context_.localization.Text("msgrepairfileunread"));
        return false;
    }
    std::vector<std::vector<int>> tickets = TicketsFromText(*text);
    if (tickets.empty()) {
        context_.messages.ShowText(this, file + ' ' + context_.localization.Text("msgrepairfileempty"));
        return false;
    }
    SetGiven(std::move(tickets), file);
    SetWorking(false, false);
    return true;
}

// Only the ticket presence and the number text are checked here; Test and Repair each check the
// guarantee against the numbers themselves.
std::optional<WheelRepairDialog::Guarantee> WheelRepairDialog::ReadGuarantee() {
    if (given_.empty()) {
        context_.messages.Show(this, "msgrepairnone");
        return std::nullopt;
    }
    const auto numbers = ParseTypedNumbers(numbers_->text().toStdString());
    if (!numbers) {
        context_.messages.ShowText(this, context_.localization.Text("msgmakenumbertext")
                                             .arg(QString::fromStdString(numbers.error())));
        return std::nullopt;
    }
    return Guarantee{*numbers, guaranteed_->value(), drawnAmong_->value()};
}

// Holds: the message takes P, the count of numbers and T. Otherwise it takes the hole count, the
// subset count, P, T and the first hole, which is empty when the report lists none.
QString WheelRepairDialog::CheckText(const WheelCoverageReport& report, const Guarantee& guarantee) const {
    const Localization& text = context_.localization;
    if (report.Holds()) {
        return text.Text("msgrepairholds")
            .arg(guarantee.drawnAmong)
            .arg(guarantee.numbers.size())
            .arg(guarantee.guaranteed);
    }
    const QString first =
        report.firstHoles.empty() ? QString() : QString::fromStdString(NumbersText(report.firstHoles.front()));
    return text.Text("msgrepairholes")
        .arg(report.holeCount)
        .arg(report.subsetCount)
        .arg(guarantee.drawnAmong)
        .arg(guarantee.guaranteed)
        .arg(first);
}

void WheelRepairDialog::ShowJobError(const WheelJobError& error) {
    // The starting key covers any problem the switch does not name; only kTooLarge adds the
    // error's own text.
    const char* key = "msgmakebadnumbers";
    switch (error.problem) {
        case WheelJobProblem::kBadNumbers: key = "msgmakebadnumbers"; break;
        case WheelJobProblem::kBadGuarantee: key = "msgmakebadguarantee"; break;
        case WheelJobProblem::kBadKeys: key = "msgmakebadkeys"; break;
        case WheelJobProblem::kBadTickets: key = "msgrepairbadtickets"; break;
        case WheelJobProblem::kTooLarge: key = "msgmaketoolarge"; break;
    }
    QString message = context_.localization.Text(key);
    if (error.problem == WheelJobProblem::kTooLarge) message += "\n" + QString::fromStdString(error.message);
    context_.messages.ShowText(this, message);
}

void WheelRepairDialog::Test() {
    if (work_->IsRunning()) return;
    const std::optional<Guarantee> guarantee = ReadGuarantee();
    if (!guarantee) return;
    const int count = static_cast<int>(guarantee->numbers.size());
    // The guarantee needs T ≤ P ≤ count of numbers: with 10 numbers "4 if 5" runs, "6 if 5" and "4
    // if 11" are refused.
    if (guarantee->guaranteed > guarantee->drawnAmong || guarantee->drawnAmong > count) {
        context_.messages.Show(this, "msgmakebadguarantee");
        return;
    }
    // Refused before the thread starts: a check too large for the index is named at once.
    if (WheelCoverageWork(count, guarantee->drawnAmong, guarantee->guaranteed) > kMaxCoverageWork) {
        context_.messages.Show(this, "msgmaketoolarge");
        return;
    }
    best_->clear();
    summary_->clear();
    // Stoppable: Stop cancels the check through progress.cancel.
    SetWorking(true, true);
    using Outcome = std::expected<WheelCoverageReport, WheelCoverageError>;
    // The outcome starts as a kTooLarge error; the worker overwrites it, and the finishing lambda
    // reads whatever is there.
    auto outcome = std::make_shared<Outcome>(std::unexpected(WheelCoverageError{WheelCoverageProblem::kTooLarge, {}}));
    // The worker takes copies of the tickets and the guarantee, so edits or a file load during the
    // check do not reach it.
    work_->Start(
        [outcome, tickets = given_, guarantee = *guarantee](WorkProgress& progress) {
            *outcome = CheckWheelCoverage(
                guarantee.numbers, tickets, guarantee.drawnAmong, guarantee.guaranteed, 1,
                [&progress](std::uint64_t checked, std::uint64_t total) {
                    // Progress is reported as subsets checked out of the total.
                    progress.Report(static_cast<std::int64_t>(checked), static_cast<std::int64_t>(total));
                },
                &progress.cancel);
        },
        [this, outcome, guarantee = *guarantee] {
            // The controls come back first, whether the check finished, was stopped or is followed
            // by a close.
            SetWorking(false, false);
            if (closeWhenEnded_) {
                QDialog::reject();
                return;
            }
            // A stopped check leaves only a note in the summary, with no message box.
            if (!*outcome && outcome->error().problem == WheelCoverageProblem::kStopped) {
                summary_->setText(context_.localization.Text("msgrepairteststopped"));
                return;
            }
            if (!*outcome) {
                const WheelCoverageProblem problem = outcome->error().problem;
                // Errors map to messages: a repeated number reads as bad numbers, kTooLarge as too
                // large, any other problem as a bad guarantee.
                context_.messages.Show(this, problem == WheelCoverageProblem::kRepeatedNumber ? "msgmakebadnumbers"
                                             : problem == WheelCoverageProblem::kTooLarge     ? "msgmaketoolarge"
                                                                                              : "msgmakebadguarantee");
                return;
            }
            summary_->setText(CheckText(**outcome, guarantee));
        });
}

// Builds a RepairJob from the controls and the given tickets; CheckRepairJob refuses it with
// ShowJobError before any thread starts.
void WheelRepairDialog::Repair() {
    if (work_->IsRunning()) return;
    const std::optional<Guarantee> guarantee = ReadGuarantee();
    if (!guarantee) return;
    RepairJob job;
    job.numbers = guarantee->numbers;
    job.guaranteed = guarantee->guaranteed;
    job.drawnAmong = guarantee->drawnAmong;
    job.tickets = given_;
    job.budget = std::chrono::seconds(seconds_->value());
    if (const auto checked = CheckRepairJob(job); !checked) {
        ShowJobError(checked.error());
        return;
    }
    best_->setText(context_.localization.Text("msgmakesearching"));
    summary_->clear();
    SetWorking(true, true);
    auto outcome = std::make_shared<std::expected<RepairedWheel, WheelJobError>>(
        std::unexpected(WheelJobError{WheelJobProblem::kTooLarge, {}}));
    work_->Start(
        [this, job, outcome](WorkProgress& progress) {
            // A budget of at least 1 keeps the progress total above zero; elapsed time is clamped
            // to it, so 12 elapsed against 10 shows 10 of 10.
            const auto budget = std::max<std::int64_t>(1, job.budget.count());
            std::size_t told = 0;
            *outcome = RepairWheel(job, progress.cancel, [&](const WheelSearchState& state) {
                progress.Report(std::min<std::int64_t>(state.elapsed.count(), budget), budget);
                // `told` keeps the last posted count, so the label changes only when the search
                // finds a new nonzero best.
                if (state.bestTickets == 0 || state.bestTickets == told) return;
                told = state.bestTickets;
                // The label is a widget, so the update is queued to run in the window's thread.
                QMetaObject::invokeMethod(
                    this,
                    [this, count = state.bestTickets] {
                        best_->setText(context_.localization.Text("msgmakebest").arg(count));
                    },
                    Qt::QueuedConnection);
            });
        },
        [this, outcome, guarantee = *guarantee] {
            SetWorking(false, false);
            if (closeWhenEnded_) {
                QDialog::reject();
                return;
            }
            // A failed repair clears the "searching" text before the error message.
            if (!*outcome) {
                best_->clear();
                ShowJobError(outcome->error());
                return;
            }
            const RepairedWheel& repaired = **outcome;
            const Localization& text = context_.localization;
            best_->setText(text.Text("msgmakebest").arg(repaired.tickets.size()));
            // The given tickets may hold numbers beyond the player's: the pool takes them too,
            // so that the coverage window counts the whole set rather than refusing it.
            std::vector<int> pool = NumbersOfTickets(repaired.tickets);
            // The pool is built from bits, so numbers appearing both on tickets and in the
            // player's set count once.
            pool.insert(pool.end(), guarantee.numbers.begin(), guarantee.numbers.end());
            result_->SetTickets(repaired.tickets, pool);
            // The summary gives the check of the given tickets before repair, then how many
            // tickets were added and the new total, with a stopped note when the budget ran out or
            // Stop was pressed.
            QString summary = text.Text("msgrepairbefore") + ' ' + CheckText(repaired.before, guarantee) + '\n' +
                              text.Text("msgrepairdone").arg(repaired.added).arg(repaired.tickets.size());
            if (repaired.stopped) summary += ' ' + text.Text("msgmakestopped");
            summary_->setText(summary);
        });
}

// The finishing lambda of Test or Repair, or the panel's save callback, handles the end as for any
// other outcome.
void WheelRepairDialog::Stop() { work_->Cancel(); }

void WheelRepairDialog::reject() {
    // The window stays while work runs; the finishing lambda or the panel's BusyChanged(false)
    // sees closeWhenEnded_ and closes it.
    if (work_->IsRunning()) {
        closeWhenEnded_ = true;
        work_->Cancel();
        return;
    }
    QDialog::reject();
}

}  // namespace tesseron
