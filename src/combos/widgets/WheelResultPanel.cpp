/*
 * Shows a wheel's tickets as numbered lines and offers four actions on them. SetTickets stores the
 * tickets, turns the given numbers into a pool bit mask, takes the ticket size from the first
 * ticket and refills the list. SetIdle enables the buttons only when idle and holding tickets.
 * Save copies the tickets into saved_ and writes them on the owner's BackgroundWork, bracketed by
 * BusyChanged so the owning window locks its own controls; Send, Print and RequestCoverage only
 * emit signals.
 */
#include "combos/widgets/WheelResultPanel.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/SaveDialog.h"
#include "combos/core/WheelTicketText.h"
#include "shared/widgets/TicketSaveWork.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesseron {

WheelResultPanel::WheelResultPanel(AppContext& context, BackgroundWork& work, QWidget* parent)
    : QWidget(parent), context_(context), work_(work) {
    list_ = new QListWidget(this);
    list_->setObjectName("LstWheelResult");
    SetAccessibleKey(list_, "acc_wheelresult");
    // A fixed-pitch font keeps the numbered ticket columns aligned.
    QFont fixed = list_->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    list_->setFont(fixed);
    save_ = new QPushButton(this);
    save_->setObjectName("CmdWheelSave");
    send_ = new QPushButton(this);
    send_->setObjectName("CmdWheelSend");
    print_ = new QPushButton(this);
    print_->setObjectName("CmdWheelPrint");
    coverage_ = new QPushButton(this);
    coverage_->setObjectName("CmdWheelCoverage");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(send_);
    buttons->addWidget(print_);
    buttons->addWidget(coverage_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &WheelResultPanel::Save);
    connect(send_, &QPushButton::clicked, this, &WheelResultPanel::Send);
    connect(print_, &QPushButton::clicked, this, &WheelResultPanel::Print);
    connect(coverage_, &QPushButton::clicked, this, &WheelResultPanel::RequestCoverage);
    // With no tickets yet this leaves every button off.
    SetIdle(true);
}

void WheelResultPanel::SetTickets(const std::vector<std::vector<int>>& tickets, const std::vector<int>& numbers) {
    tickets_ = tickets;
    // A number no game draws cannot be in a pool; the coverage window then names the ticket
    // that holds it.
    pool_ = 0;
    for (int number : numbers) {
        // Only 1 to 63 fit the mask, one bit per number: {3, 70} sets just bit 3.
        if (number >= 1 && number <= 63) pool_ |= NumberMask{1} << number;
    }
    ticketSize_ = tickets.empty() ? 0 : static_cast<int>(tickets.front().size());
    list_->clear();
    for (const std::string& line : NumberedTicketLines(tickets_)) list_->addItem(QString::fromStdString(line));
    // Tickets set while work runs keep the buttons off until the owner calls SetIdle again.
    SetIdle(!work_.IsRunning());
}

// Reads the list's rows, so the lines carry the same numbering shown on screen.
QStringList WheelResultPanel::Lines() const {
    QStringList lines;
    for (int row = 0; row < list_->count(); ++row) lines << list_->item(row)->text();
    return lines;
}

void WheelResultPanel::SetIdle(bool idle) {
    for (QPushButton* button : {save_, send_, print_, coverage_}) button->setEnabled(idle && !tickets_.empty());
}

void WheelResultPanel::Save() {
    // Checked again here because the button can be bypassed by a direct call.
    if (tickets_.empty() || work_.IsRunning()) return;
    const QString file = ChooseFileToSave(context_, window(), QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;
    std::vector<TicketNumbers> rows;
    rows.reserve(tickets_.size());
    for (const auto& ticket : tickets_) {
        const std::vector<std::int16_t> numbers(ticket.begin(), ticket.end());
        rows.push_back(FirstPositions(numbers, ticketSize_));
    }
    saved_.ReplaceRaw(RawCombinations::ExplicitRows(std::move(rows)));
    TicketLineFormat format;
    format.match = ticketSize_;
    // BusyChanged(true) goes out before the save starts so the owner locks its inputs first.
    emit BusyChanged(true);
    SetIdle(false);
    SaveShownTicketsInBackground(work_, saved_, format, file, [this, file](const TicketSaveOutcome& outcome) {
        SetIdle(true);
        emit BusyChanged(false);
        if (outcome) {
            context_.messages.ShowText(window(), context_.localization.Text("msgwheelsaved").arg(*outcome).arg(file),
                                       Prompts::Icon::Information);
        } else if (!outcome.error().cancelled) {
            ReportSaveFailure(context_, window(), file);
        }
    });
}

void WheelResultPanel::Send() {
    if (!tickets_.empty()) emit HandOverRequested(Lines());
}

void WheelResultPanel::Print() {
    if (!tickets_.empty()) emit PrintRequested(Lines(), ticketSize_);
}

// Each ticket becomes one text line ending in a newline, and the job carries the pool mask from
// SetTickets.
void WheelResultPanel::RequestCoverage() {
    if (tickets_.empty()) return;
    CoverageJob job;
    for (const std::vector<int>& ticket : tickets_) {
        job.lines += NumbersText(ticket);
        job.lines += '\n';
    }
    job.pool = pool_;
    emit CoverageRequested(job);
}

}  // namespace tesseron
