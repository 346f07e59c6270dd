/*
 * Builds the FramRandom group box: a digits-only count box starting at 10, the make and save
 * buttons beside it, and the List7 list across the row below. MakeTickets reads the count, asks
 * RandomTicketLines for that many lines of the current game from a fresh random source of the
 * context, and replaces the list with them. Save writes whatever the list holds at that moment
 * through SaveLines.
 */
#include "smart/widgets/RandomTickets.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/SaveDialog.h"
#include "combos/core/RandomPicks.h"
#include "common/NumberText.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tesseron {

RandomTickets::RandomTickets(AppContext& context, QWidget* parent) : QGroupBox(parent), context_(context) {
    setObjectName("FramRandom");
    auto* layout = new QGridLayout(this);
    auto* make = new QPushButton(this);
    make->setObjectName("CmdJixuan");
    count_ = new QLineEdit(QStringLiteral("10"), this);
    count_->setObjectName("Text10");
    count_->setMaximumWidth(60);
    AcceptDigitsOnly(count_);
    auto* save = new QPushButton(this);
    save->setObjectName("CmdSave4");
    tickets_ = new QListWidget(this);
    tickets_->setObjectName("List7");
    SetAccessibleKey(tickets_, "acc_ticketlines");
    layout->addWidget(count_, 0, 0);
    layout->addWidget(make, 0, 1);
    layout->addWidget(save, 0, 2);
    layout->addWidget(tickets_, 1, 0, 1, 3);
    connect(make, &QPushButton::clicked, this, &RandomTickets::MakeTickets);
    connect(save, &QPushButton::clicked, this, &RandomTickets::Save);
}

void RandomTickets::MakeTickets() {
    // The leading number of the text is rounded half to even and capped at int's maximum, so a
    // huge entry such as 99999999999 becomes 2147483647 instead of wrapping; whether that many is
    // allowed is decided by RandomTicketLines.
    const auto count =
        static_cast<int>(std::min<std::int64_t>(RoundHalfEven(LeadingValue(count_->text().toStdString())),
                                                std::numeric_limits<int>::max()));
    auto source = context_.makeRandomSource();
    const auto lines = RandomTicketLines(*source, context_.currentGame.from, context_.currentGame.match, count);
    // On failure the list keeps its former tickets; a too-many-tickets problem shows
    // msgrandomcount, and any other problem shows msgrandommatch.
    if (!lines) {
        context_.messages.Show(this, lines.error().problem == RandomPickProblem::kTooManyTickets ? "msgrandomcount"
                                                                                                 : "msgrandommatch");
        return;
    }
    tickets_->clear();
    for (const std::string& line : *lines) tickets_->addItem(QString::fromStdString(line));
}

QStringList RandomTickets::Lines() const {
    QStringList lines;
    for (int line = 0; line < tickets_->count(); ++line) lines << tickets_->item(line)->text();
    return lines;
}

void RandomTickets::Save() { SaveLines(context_, this, QStringLiteral("txt files(*.txt)|*.txt"), Lines()); }

}  // namespace tesseron
