/*
 * Builds the wheeling tab and runs its commands. For each entry of WheelLists() it adds a labelled
 * combo box to a tab page, the entry's tab caption choosing the page, and beside them the command
 * buttons and the ticket list List1. Picking a combo item records that list and its wheel size and
 * clears every other combo. Wheel reads the typed numbers, checks them and fills List1 from the
 * matrix file that WheelFile resolves. RequestCoverage, HandOver and Save work from List1, and the
 * maker and repair windows exist once each, with their requests passed on through this tab's
 * signals.
 */
#include "combos/widgets/WheelTab.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/SaveDialog.h"
#include "combos/core/CombinationList.h"
#include "combos/core/WheelHandOver.h"
#include "combos/core/WheelNumbers.h"
#include "combos/core/WheelTable.h"
#include "combos/widgets/WheelInputs.h"
#include "combos/widgets/WheelMakerDialog.h"
#include "combos/widgets/WheelRepairDialog.h"
#include "common/NumberText.h"
#include "wheels/core/WheelMaker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tesseron {

namespace {
// As for the command line: a matrix in the stores' inc/ wins, an absent one comes from the
// shipped files.
// The most tickets of the combination list the repair window takes, the most a repair starts
// from: a full combination of millions of tickets is no wheel to repair, and copying it
// would stall the window.
constexpr auto kLargestRepairedList = static_cast<std::int64_t>(kMostRepairTickets);

// Prefers the copy in programFolder/inc and otherwise uses the shipped copy. When neither file
// exists the own path comes back, so the caller's message names that path.
std::filesystem::path WheelFile(const AppContext& context, const WheelList& list, int wheelSize) {
    const auto own = context.programFolder / "inc" / list.FileName(wheelSize);
    std::error_code error;
    // A failed existence check also keeps the own path, rather than quietly falling back to the
    // shipped file.
    if (std::filesystem::exists(own, error) || error) return own;
    const auto shipped = context.shippedFolder / "inc" / list.FileName(wheelSize);
    // If this check fails too, exists() answers false and the own path is returned.
    return std::filesystem::exists(shipped, error) ? shipped : own;
}
}  // namespace

WheelTab::WheelTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    inputs_ = new WheelInputs(context_, this);
    // Kept so that ChooseMatrix can hide the note; it may be null, and ChooseMatrix checks for
    // that.
    note_ = inputs_->Note();
    left->addWidget(inputs_);

    auto* typeFrame = new QGroupBox(this);
    SetControlIndex(typeFrame, "FramType", 4);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    auto* pages = pages_ = new QTabWidget(typeFrame);
    pages->setObjectName("SSTab3");
    // Tabs as wide as their captions: the Portuguese ones would hide behind scroll arrows.
    pages->setUsesScrollButtons(false);
    pages->setElideMode(Qt::ElideNone);
    pages->tabBar()->setExpanding(false);
    typeLayout->addWidget(pages);
    QWidget* page = nullptr;
    QGridLayout* grid = nullptr;
    std::string_view pageCaption;
    int row = 0;
    for (const WheelList& list : WheelLists()) {
        // A new page starts whenever the caption differs from the previous list's. Only adjacent
        // lists share a page: captions A, A, B give two pages with two rows and one row.
        if (page == nullptr || list.tabCaption != pageCaption) {
            page = new QWidget(pages);
            grid = new QGridLayout(page);
            pages->addTab(page,
                          QString::fromUtf8(list.tabCaption.data(), static_cast<qsizetype>(list.tabCaption.size())));
            pageCaption = list.tabCaption;
            row = 0;
        }
        auto* label = new QLabel(page);
        label->setObjectName(QString::fromUtf8(list.labelName.data(), static_cast<qsizetype>(list.labelName.size())));
        auto* combo = new QComboBox(page);
        combo->setObjectName(
            QString::fromUtf8(list.controlName.data(), static_cast<qsizetype>(list.controlName.size())));
        label->setBuddy(combo);
        // lists_ follows the order of WheelLists(), and FillLists and ChooseMatrix pair them by
        // that index.
        lists_.push_back(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
        // The lambda holds its own copy of the WheelList, so it outlives the loop variable.
        // QComboBox::activated fires only on a user's pick, never on setCurrentIndex.
        connect(combo, &QComboBox::activated, this, [this, list](int index) { ChooseMatrix(list, index); });
    }
    left->addWidget(typeFrame);
    left->addStretch();
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    auto* wheel = new QPushButton(this);
    wheel->setObjectName("CmdZuhe");
    auto* save = new QPushButton(this);
    save->setObjectName("CmdSave2");
    auto* handOver = new QPushButton(this);
    handOver->setObjectName("CmdSongFilter");
    buttons->addWidget(wheel);
    buttons->addWidget(save);
    buttons->addWidget(handOver);
    auto* makeWheel = new QPushButton(this);
    makeWheel->setObjectName("CmdMakeWheel");
    auto* repairWheel = new QPushButton(this);
    repairWheel->setObjectName("CmdRepairWheel");
    auto* wheelWindows = new QHBoxLayout;
    wheelWindows->addWidget(makeWheel);
    wheelWindows->addWidget(repairWheel);
    wheelWindows->addStretch(1);
    auto* coverage = new QPushButton(this);
    coverage->setObjectName("CmdCoverageWheel");
    buttons->addWidget(coverage);
    tickets_ = new QListWidget(this);
    tickets_->setObjectName("List1");
    SetAccessibleKey(tickets_, "acc_wheeltickets");
    // A fixed-width font lines up ticket lines of equal length character by character.
    QFont fixed = tickets_->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    tickets_->setFont(fixed);
    right->addLayout(buttons);
    right->addLayout(wheelWindows);
    right->addWidget(tickets_, 1);
    layout->addLayout(right, 1);

    // The bool is dropped: a click needs only the wheel or the message that Wheel shows.
    connect(wheel, &QPushButton::clicked, this, [this] { (void)Wheel(); });
    connect(coverage, &QPushButton::clicked, this, &WheelTab::RequestCoverage);
    connect(save, &QPushButton::clicked, this, &WheelTab::Save);
    connect(handOver, &QPushButton::clicked, this, &WheelTab::HandOver);
    connect(makeWheel, &QPushButton::clicked, this, &WheelTab::MakerRequested);
    connect(repairWheel, &QPushButton::clicked, this, &WheelTab::RepairRequested);
    // Runs last, once lists_ holds one combo per WheelList.
    FillLists();
}

// Refills each combo with one item per wheel size, from FirstWheelSize to LastWheelSize. Each item
// counts the tickets in the file that WheelFile resolves for that size.
void WheelTab::FillLists() {
    const auto lists = WheelLists();
    for (std::size_t index = 0; index < lists.size(); ++index) {
        const WheelList& list = lists[index];
        QComboBox* combo = lists_[index];
        combo->clear();
        for (int wheelSize = list.FirstWheelSize(); wheelSize <= list.LastWheelSize(); ++wheelSize) {
            const auto count = CountWheelTableTickets(WheelFile(context_, list, wheelSize));
            // A file that cannot be counted, whether missing or unreadable, shows a count of 0.
            combo->addItem(QString::fromStdString(list.ItemText(wheelSize, count ? *count : 0)));
        }
        combo->setCurrentIndex(-1);  // no matrix is chosen until the player picks one
    }
}

// Hides the note, clears the other combos, keeps a copy of the list and shows as many input boxes
// as the chosen wheel size.
void WheelTab::ChooseMatrix(const WheelList& list, int listIndex) {
    if (note_ != nullptr) note_->hide();
    // Only the last choice is used, so no other list may still show one.
    const auto lists = WheelLists();
    for (std::size_t index = 0; index < lists.size(); ++index) {
        // The picked list is found by controlName, so each name must be unique among the lists.
        if (lists[index].controlName == list.controlName) continue;
        QComboBox* combo = lists_[index];
        // The blocker keeps the reset from raising any of the combo's signals until it leaves
        // scope.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
    }
    chosen_ = list;
    wheelSize_ = list.WheelSize(listIndex);
    inputs_->ShowBoxes(wheelSize_);
}

// Needs a picked matrix. It reads the first wheelSize_ boxes, checks them against
// currentGame.from, wheels them through WheelFromTable, and only then replaces List1 and
// wheeledNumbers_. Each failure shows a message and leaves both unchanged.
bool WheelTab::Wheel() {
    if (wheelSize_ == 0 || !chosen_) {
        context_.messages.Show(this, "msgwheelchoose");  // said, not silently ignored
        return false;
    }
    std::vector<std::int16_t> numbers;
    for (int index = 0; index < wheelSize_; ++index) {
        // One number per box in box order, so numbers[i] always comes from box i.
        numbers.push_back(LeadingInt16(inputs_->Box(index)->text().toStdString()));
    }
    // A repeated number or one outside the pool would make every ticket carrying it worthless:
    // nothing is wheeled and List1 keeps what it showed.
    if (const auto fault = CheckWheelNumbers(numbers, context_.currentGame.from)) {
        // Boxes are named from 1: a fault at box 0 is reported as "1".
        const QString box = QString::number(fault->box + 1);
        switch (fault->problem) {
            case WheelNumberProblem::kEmpty: context_.messages.Show(this, "message4"); break;
            case WheelNumberProblem::kRepeated:
                context_.messages.ShowText(this, context_.localization.Text("msgwheelrepeat")
                                                     .arg(box, QString::number(fault->firstBox + 1)));
                break;
            case WheelNumberProblem::kOutsidePool:
                context_.messages.ShowText(this,
                                           context_.localization.Text("msgwheelrange")
                                               .arg(box, QString::number(WheelPoolLimit(context_.currentGame.from))));
                break;
        }
        return false;
    }
    const std::filesystem::path file = WheelFile(context_, *chosen_, wheelSize_);
    const auto lines = WheelFromTable(file, chosen_->ticketSize, numbers);
    if (!lines) {
        // A damaged or missing matrix is named and List1 keeps what it showed.
        const char* key =
            lines.error().problem == WheelTableProblem::kPositionOutOfRange ? "msgwheelposition" : "msgwheelfile";
        context_.messages.ShowText(this, QString::fromStdString(file.string()) + ' ' + context_.localization.Text(key));
        return false;
    }
    // Cleared only here, so every return above leaves the old list in place.
    tickets_->clear();
    for (const std::string& line : *lines) tickets_->addItem(QString::fromStdString(line));
    // Stored together with List1, so that RequestCoverage always reads the numbers of the tickets
    // shown.
    wheeledNumbers_ = std::move(numbers);
    return true;
}

// Collects List1's lines both as texts and as one newline-joined string, checks their length
// against currentGame.match, builds the pool mask and emits the job.
void WheelTab::RequestCoverage() {
    // Wheeled afresh, so that the tickets and the numbers belong together.
    if (!Wheel()) return;
    std::vector<std::string> texts;
    CoverageJob job;
    for (int line = 0; line < tickets_->count(); ++line) {
        texts.push_back(tickets_->item(line)->text().toStdString());
        job.lines += texts.back();
        job.lines += '\n';
    }
    // An empty wheel sends no job.
    if (texts.empty()) return;
    if (!HandOverFitsTicketSize(texts, context_.currentGame.match)) {
        context_.messages.Show(this, "msgwheelsize");
        return;
    }
    for (const std::int16_t number : wheeledNumbers_) {
        // Each number n from 1 to 63 sets bit n (5 sets 1 << 5); any other number is left out of
        // the pool.
        if (number >= 1 && number <= 63) job.pool |= NumberMask{1} << number;
    }
    emit CoverageRequested(job);
}

// The checks on empty input and ticket length are left to SendLines.
void WheelTab::HandOver() {
    QStringList lines;
    for (int line = 0; line < tickets_->count(); ++line) lines << tickets_->item(line)->text();
    SendLines(lines);
}

void WheelTab::SendLines(const QStringList& lines) {
    // An empty list is dropped without a message.
    if (lines.isEmpty()) return;
    std::vector<std::string> texts;
    for (const QString& line : lines) texts.push_back(line.toStdString());
    if (!HandOverFitsTicketSize(texts, context_.currentGame.match)) {
        // Said over the window that asked, which may be a wheel window above the tab.
        QWidget* from = qobject_cast<QWidget*>(sender());
        context_.messages.Show(from != nullptr ? from->window() : this, "msgwheelsize");
        return;
    }
    emit HandOverRequested(lines);
}

// QPointer turns to null once the dialog deletes itself on close, so Maker() and Repairer() never
// return a deleted window.
WheelMakerDialog* WheelTab::Maker() const { return maker_.data(); }

WheelRepairDialog* WheelTab::Repairer() const { return repairer_.data(); }

void WheelTab::OpenMaker(const std::vector<int>& numbers) {
    // A window that is already open is only brought to the front, and `numbers` is then ignored.
    if (maker_) {
        maker_->raise();
        maker_->activateWindow();
        return;
    }
    std::vector<int> start = numbers;
    // The typed boxes are read only when a matrix is picked, and values read as 0 or less are
    // skipped: boxes 3, 0, 7 start the maker at {3, 7}.
    if (start.empty() && chosen_) {
        for (int index = 0; index < wheelSize_; ++index) {
            const int typed = LeadingInt16(inputs_->Box(index)->text().toStdString());
            if (typed > 0) start.push_back(typed);
        }
    }
    // Parented to the top-level window; WA_DeleteOnClose together with the QPointer resets maker_
    // when the window closes.
    maker_ = new WheelMakerDialog(context_, start, window());
    maker_->setAttribute(Qt::WA_DeleteOnClose);
    connect(maker_, &WheelMakerDialog::HandOverRequested, this, &WheelTab::SendLines);
    connect(maker_, &WheelMakerDialog::PrintRequested, this,
            [this](const QStringList& lines, int ticketSize) { emit PrintRequested(lines, ticketSize, maker_); });
    // Signal to signal: the coverage job goes on unchanged.
    connect(maker_, &WheelMakerDialog::CoverageRequested, this, &WheelTab::CoverageRequested);
    // Modeless: the coverage window it opens belongs to the main window, which a modal window
    // here would block, table, Copy and Close included.
    maker_->show();
}

void WheelTab::OpenRepair(const CombinationList& shown, int match) {
    // As with the maker, only one repair window exists at a time.
    if (repairer_) {
        repairer_->raise();
        repairer_->activateWindow();
        return;
    }
    std::vector<std::vector<int>> tickets;
    // Above the limit the message is shown, yet the window still opens, with no tickets.
    if (shown.ShownCount() > kLargestRepairedList) {
        context_.messages.ShowText(this, context_.localization.Text("msgrepairlisttoolarge")
                                             .arg(shown.ShownCount())
                                             .arg(kLargestRepairedList));
    } else {
        // match is clamped to 1..kMaxTicketNumbers, so the loop reads at most that many positions;
        // a match of 0 reads one position.
        const int width = std::clamp(match, 1, kMaxTicketNumbers);
        tickets.reserve(static_cast<std::size_t>(shown.ShownCount()));
        shown.VisitShown(1, shown.ShownCount(), [&tickets, width](std::int64_t, const TicketNumbers& numbers) {
            std::vector<int> ticket;
            for (int position = 0; position < width; ++position) {
                // Zero positions are skipped: {4, 9, 0} with a width of 3 gives {4, 9}.
                if (numbers[static_cast<std::size_t>(position)] != 0)
                    ticket.push_back(numbers[static_cast<std::size_t>(position)]);
            }
            tickets.push_back(std::move(ticket));
        });
    }
    repairer_ = new WheelRepairDialog(context_, std::move(tickets), window());
    repairer_->setAttribute(Qt::WA_DeleteOnClose);
    connect(repairer_, &WheelRepairDialog::HandOverRequested, this, &WheelTab::SendLines);
    connect(repairer_, &WheelRepairDialog::PrintRequested, this,
            [this](const QStringList& lines, int ticketSize) { emit PrintRequested(lines, ticketSize, repairer_); });
    connect(repairer_, &WheelRepairDialog::CoverageRequested, this, &WheelTab::CoverageRequested);
    repairer_->show();
}

void WheelTab::Save() {
    QStringList lines;
    for (int line = 0; line < tickets_->count(); ++line) lines << tickets_->item(line)->text();
    // The lines go out exactly as List1 shows them.
    SaveLines(context_, this, QStringLiteral("text files(*.txt)|*.txt"), lines);
}

// The keys set tab 1 and then tab 0, each only if that page exists, and the first page is shown.
void WheelTab::ApplyCaptions() {
    const Localization& text = context_.localization;
    if (pages_->count() > 1) pages_->setTabText(1, text.Text("sstabjuzhen1"));
    if (pages_->count() > 0) pages_->setTabText(0, text.Text("sstabjuzhen0"));
    if (pages_->count() > 0) pages_->setCurrentWidget(pages_->widget(0));
}

}  // namespace tesseron
