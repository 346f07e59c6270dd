/*
 * Builds the intelligent-pick tab and runs its three tools. The left column holds the
 * recent-drawing panel, the intelligent pick frame and the random tickets group; the right holds
 * the hot/cold frame, whose board places one check box per number at twip coordinates scaled to
 * pixels. ClassifyHotCold must run before RandomChoice: it fills groups_ and enables the random
 * button, which starts disabled. Board ticks and the intelligent pick result reach the number pad
 * only through Emit, which raises NumbersToPad.
 */
#include "smart/widgets/SmartPickTab.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/PlainCaption.h"
#include "app/widgets/Translation.h"
#include "common/NumberText.h"
#include "data/core/DrawRecord.h"
#include "shared/widgets/RecentDrawingPanel.h"
#include "smart/core/IntelligentPick.h"
#include "smart/widgets/RandomTickets.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tesseron {

namespace {
// The board was laid out in twips for a small dialog font; at 15 twips a pixel today's
// captions "01".."60" would overlap, so columns are spread wider and rows a little higher.
constexpr int kTwipsPerPixelAcross = 9;
// Every twip coordinate of the board is divided by these two, e.g. a box 360 twips wide becomes 40
// pixels and one 300 twips high becomes 25.
constexpr int kTwipsPerPixelDown = 12;

// A narrow box for a wanted count; the validator lets only digits in, though an empty text still
// passes it.
QLineEdit* CountBox(QWidget* parent, const char* name, const char* initial) {
    auto* box = new QLineEdit(QString::fromLatin1(initial), parent);
    box->setObjectName(name);
    box->setMaximumWidth(40);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}
}  // namespace

SmartPickTab::SmartPickTab(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), database_(context, this) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    panel_ = new RecentDrawingPanel(PanelLayout{"Text9", 0, "Text9", 1, nullptr, 0, true, "CmdShang2", "CmdXia2", true},
                                    this);
    left->addWidget(panel_);

    auto* pickFrame = new QGroupBox(this);
    pickFrame->setObjectName("FramZhinengxuan");
    auto* pickLayout = new QGridLayout(pickFrame);
    auto* pickButton = Button(pickFrame, "CmdZhineng");
    auto* sendPick = Button(pickFrame, "CmdChuansong");
    SetAccessibleKey(sendPick, "acc_sendpick");  // two buttons read "Send to Pad": say which numbers
    pickText_ = new QPlainTextEdit(pickFrame);
    pickText_->setObjectName("Text16");
    SetAccessibleKey(pickText_, "acc_pickresult");
    pickText_->setReadOnly(true);
    pickText_->setMaximumHeight(70);
    pickLayout->addWidget(pickButton, 0, 0);
    pickLayout->addWidget(sendPick, 0, 1);
    pickLayout->addWidget(pickText_, 1, 0, 1, 2);
    left->addWidget(pickFrame);

    randomTickets_ = new RandomTickets(context_, this);
    left->addWidget(randomTickets_, 1);
    layout->addLayout(left, 1);

    auto* hotFrame = new QGroupBox(this);
    hotFrame->setObjectName("FramHotCold");
    auto* hotLayout = new QVBoxLayout(hotFrame);
    auto* hotButtons = new QHBoxLayout;
    auto* classify = Button(hotFrame, "CmdHotCold");
    randomButton_ = Button(hotFrame, "CmdHotColdXuan");
    // Stays disabled until ClassifyHotCold has filled groups_; RandomChoice also returns at once
    // while groups_ is empty.
    randomButton_->setEnabled(false);
    auto* sendHot = Button(hotFrame, "CmdChuansong2");
    SetAccessibleKey(sendHot, "acc_sendticked");
    hotButtons->addWidget(classify);
    hotButtons->addWidget(randomButton_);
    hotButtons->addWidget(sendHot);
    hotLayout->addLayout(hotButtons);

    auto* wanted = new QHBoxLayout;
    const char* wantedLabels[3] = {"LabHotGe", "LabLengGe", "LabWenGe"};
    wantedHot_ = CountBox(hotFrame, "Text13", "4");
    wantedCold_ = CountBox(hotFrame, "Text14", "1");
    wantedWarm_ = CountBox(hotFrame, "Text18", "3");
    QLineEdit* wantedBoxes[3] = {wantedHot_, wantedCold_, wantedWarm_};
    for (int group = 0; group < 3; ++group) {
        auto* label = new QLabel(hotFrame);
        label->setObjectName(wantedLabels[group]);
        SetAccessibleLabel(wantedBoxes[group], label);  // "Hot to pick", not the frame's title
        wanted->addWidget(label);
        wanted->addWidget(wantedBoxes[group]);
    }
    wanted->addStretch();
    hotLayout->addLayout(wanted);

    board_ = new QWidget(hotFrame);
    // Minimum board size in pixels: 4200 twips across gives 466, and a 240-twip top band plus 14
    // rows of 360 twips gives 20 + 420 = 440 down.
    board_->setMinimumSize(4200 / kTwipsPerPixelAcross, 240 / kTwipsPerPixelDown + 14 * 360 / kTwipsPerPixelDown);
    const char* groupNames[3] = {"LabHotNum", "LabColdNum", "LabWormNum"};
    for (int group = 0; group < 3; ++group) {
        groupLabels_[group] = new QLabel(board_);
        groupLabels_[group]->setObjectName(groupNames[group]);
        // Group labels and number boxes start hidden at the top-left corner; only ClassifyHotCold
        // moves and shows them.
        groupLabels_[group]->setGeometry(0, 0, 800 / kTwipsPerPixelAcross, 300 / kTwipsPerPixelDown);
        groupLabels_[group]->hide();
    }
    // One slot more than kHotColdBoxes, so a number indexes its own box directly; slot 0 stays
    // null and every loop starts at 1.
    hotBoxes_.assign(kHotColdBoxes + 1, nullptr);
    for (int number = 1; number <= kHotColdBoxes; ++number) {
        auto* box = new QCheckBox(QString::fromStdString(TwoDigit(number)), board_);
        SetControlIndex(box, "CheckHot", number);
        box->setGeometry(0, 0, 360 / kTwipsPerPixelAcross, 300 / kTwipsPerPixelDown);
        box->hide();
        // clicked fires for user clicks but not for setChecked, which is why RandomChoice calls
        // TickChanged itself.
        connect(box, &QCheckBox::clicked, this, &SmartPickTab::TickChanged);
        hotBoxes_[static_cast<std::size_t>(number)] = box;
    }
    hotLayout->addWidget(board_, 1);
    ticked_ = new QLineEdit(hotFrame);
    ticked_->setObjectName("Text19");
    SetAccessibleKey(ticked_, "acc_tickednumbers");  // its own name, not the frame's title
    ticked_->setReadOnly(true);
    hotLayout->addWidget(ticked_);
    layout->addWidget(hotFrame);

    connect(classify, &QPushButton::clicked, this, &SmartPickTab::ClassifyHotCold);
    connect(randomButton_, &QPushButton::clicked, this, &SmartPickTab::RandomChoice);
    connect(sendHot, &QPushButton::clicked, this, &SmartPickTab::SendHotColdToPad);
    connect(pickButton, &QPushButton::clicked, this, &SmartPickTab::IntelligentPick);
    connect(sendPick, &QPushButton::clicked, this, &SmartPickTab::SendPickToPad);
    TranslateWindow(this, context_.localization);
}

// Boxes above the game's pool size are hidden; boxes at or below it keep whatever shown or hidden
// state they had until the next classification. When the pool is kHotColdBoxes or larger the loop
// does nothing.
void SmartPickTab::FitToGame() {
    panel_->FitToGame(context_.currentGame.match);
    for (int number = context_.currentGame.from + 1; number <= kHotColdBoxes; ++number) {
        hotBoxes_[static_cast<std::size_t>(number)]->hide();
    }
}

void SmartPickTab::ClassifyHotCold() {
    std::vector<DrawRecord> drawings;
    if (const Database* database = database_.Get()) {
        // No drawings (a failed read) count as none: every number is then hot and cold.
        if (auto read = ReadNewestDrawings(*database, context_.currentGame.cpid, kHotColdWindow))
            drawings = std::move(*read);
    }
    // The groups are kept in groups_, which both RandomChoice and its error message read later.
    groups_ = tesseron::ClassifyHotCold(HotColdWindow(drawings), context_.currentGame.from, context_.currentGame.match);
    // Hiding every box first removes boxes of an earlier classification or of a larger pool that
    // the new placement leaves out.
    for (int number = 1; number <= kHotColdBoxes; ++number) hotBoxes_[static_cast<std::size_t>(number)]->hide();
    const HotColdPlacement placement = PlaceHotColdBoxes(*groups_);
    for (int group = 0; group < 3; ++group) {
        // Only each label's height changes; a labelTop of 1200 twips puts the label 100 pixels
        // down.
        groupLabels_[group]->move(0, placement.labelTop[group] / kTwipsPerPixelDown);
        groupLabels_[group]->show();
    }
    for (const HotColdPlacement::Box& box : placement.boxes) {
        QCheckBox* check = hotBoxes_[static_cast<std::size_t>(box.number)];
        // A box placed at left 720 and top 600 twips lands at pixel 80, 50.
        check->move(box.left / kTwipsPerPixelAcross, box.top / kTwipsPerPixelDown);
        check->show();
    }
    randomButton_->setEnabled(true);
}

void SmartPickTab::RandomChoice() {
    if (!groups_) return;
    const auto source = context_.makeRandomSource();
    // Each wanted box is read as its leading number; the three counts go to RandomHotColdChoice in
    // hot, cold, warm order.
    const auto chosen = RandomHotColdChoice(*source, *groups_, LeadingInt16(wantedHot_->text().toStdString()),
                                            LeadingInt16(wantedCold_->text().toStdString()),
                                            LeadingInt16(wantedWarm_->text().toStdString()));
    if (!chosen) {
        // Name the group that cannot give as many numbers as asked, rather than do nothing.
        const QLineEdit* wanted[3] = {wantedHot_, wantedCold_, wantedWarm_};
        const std::size_t held[3] = {groups_->hot.size(), groups_->cold.size(), groups_->warm.size()};
        const char* names[3] = {"LabHotNum", "LabColdNum", "LabWormNum"};
        for (int group = 0; group < 3; ++group) {
            const int count = LeadingInt16(wanted[group]->text().toStdString());
            // A negative count, or one above what its group holds, is reported with the group's
            // name, the count and the group size, e.g. 5 hot asked when 4 are hot; only the first
            // such group is named.
            if (count < 0 || static_cast<std::size_t>(count) > held[group]) {
                const Localization& text = context_.localization;
                context_.messages.ShowText(this, text.Text("msggrouptoomany")
                                                     .arg(text.Text(names[group]))
                                                     .arg(count)
                                                     .arg(static_cast<qulonglong>(held[group])));
                return;
            }
        }
        // When every count fits its group and the choice still failed, the method returns without
        // a message.
        return;
    }
    // Ticks are cleared only up to the pool size, so ticks on boxes hidden above the pool stay
    // set, as FitToGame leaves them.
    for (int number = 1; number <= std::min<int>(context_.currentGame.from, kHotColdBoxes); ++number) {
        hotBoxes_[static_cast<std::size_t>(number)]->setChecked(false);
    }
    for (std::int16_t number : *chosen) {
        // A chosen number outside 1..kHotColdBoxes has no box and is passed over.
        if (number >= 1 && number <= kHotColdBoxes) hotBoxes_[static_cast<std::size_t>(number)]->setChecked(true);
    }
    // setChecked does not raise clicked, so the box colours and Text19 are refreshed here by hand.
    TickChanged();
}

// Scans every box, hidden ones too, so ticks above the current pool still count; the result comes
// out ascending.
std::vector<std::int16_t> SmartPickTab::TickedNumbers() const {
    std::vector<std::int16_t> ticked;
    for (int number = 1; number <= kHotColdBoxes; ++number) {
        if (hotBoxes_[static_cast<std::size_t>(number)]->isChecked())
            ticked.push_back(static_cast<std::int16_t>(number));
    }
    return ticked;
}

void SmartPickTab::TickChanged() {
    for (int number = 1; number <= kHotColdBoxes; ++number) {
        QCheckBox* box = hotBoxes_[static_cast<std::size_t>(number)];
        // A ticked box is drawn white on blue; an empty style sheet returns an unticked box to the
        // default look.
        box->setStyleSheet(box->isChecked() ? QStringLiteral("QCheckBox { color: white; background: #2050a0; }")
                                            : QString());
    }
    ticked_->setText(QString::fromStdString(TickedNumbersText(TickedNumbers())));
}

// Widens each number to int for the signal, keeping the given order.
void SmartPickTab::Emit(const std::vector<std::int16_t>& numbers) {
    QList<int> list;
    for (std::int16_t number : numbers) list << number;
    emit NumbersToPad(list);
}

void SmartPickTab::SendHotColdToPad() { Emit(NumbersForPad(TickedNumbers(), context_.currentGame.from)); }

void SmartPickTab::IntelligentPick() {
    std::array<std::int16_t, 6> base{};
    // Up to six base numbers come from the panel's number boxes; a position the panel has no box
    // for stays 0.
    for (int position = 1; position <= 6; ++position) {
        if (const QLineEdit* box = panel_->NumberBox(position - 1)) {
            base[static_cast<std::size_t>(position - 1)] = LeadingInt16(box->text().toStdString());
        }
    }
    std::string issue;
    issue = panel_->LabelBox()->text().toStdString();
    // The panel's label text is trimmed before it is passed on as the issue, together with the
    // pool size.
    const IntelligentPickLists lists = tesseron::IntelligentPick(base, TrimBlanks(issue), context_.currentGame.from);
    pickResult_ = lists.result;
    // picked_ lets changeEvent rebuild Text16 on a language change only once a pick exists.
    picked_ = true;
    ShowPickText();
}

void SmartPickTab::ShowPickText() {
    const auto count = static_cast<std::int64_t>(pickResult_.size());
    // CountWord chooses the localized wording of message26 for the result's count, so the text is
    // rebuilt from pickResult_ rather than kept.
    pickText_->setPlainText(QString::fromStdString(
        IntelligentPickText(pickResult_, context_.localization.CountWord("message26", count).toStdString())));
}

void SmartPickTab::changeEvent(QEvent* event) {
    // Handled before the base class call; every other event passes straight through.
    if (event->type() == QEvent::LanguageChange && picked_) ShowPickText();
    QWidget::changeEvent(event);
}

void SmartPickTab::SendPickToPad() {
    // A 0 from a repeated or empty box has no pad box and is passed over; sending before any
    // pick says which button comes first.
    std::vector<std::int16_t> numbers;
    for (std::int16_t number : pickResult_) {
        if (number >= 1 && number <= context_.currentGame.from) numbers.push_back(number);
    }
    // The empty check looks at the unfiltered result, so a result made only of out-of-pool numbers
    // still sends, as an empty list.
    if (pickResult_.empty()) {
        const Localization& text = context_.localization;
        // The message names the CmdZhineng button by its translated caption passed through
        // PlainCaption.
        context_.messages.ShowText(this, text.Text("msgpickfirst").arg(PlainCaption(text.Text("CmdZhineng"))));
        return;
    }
    Emit(numbers);
}

// Forwards the lines List7 shows in the random tickets group.
QStringList SmartPickTab::RandomTicketLines() const { return randomTickets_->Lines(); }

}  // namespace tesseron
