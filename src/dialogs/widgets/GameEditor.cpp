/*
 * Builds one dialog for adding a catalogue game or changing one: four labelled boxes in a grid
 * above OK and close buttons, with names and size taken from the kind's EditorLayout. An
 * ExistingGame editor fills its boxes from the stored game once the window is translated, sized
 * and placed. OK runs the shared input check, then writes through AddGame or EditGame, emits
 * GameWritten and closes.
 */
#include "dialogs/widgets/GameEditor.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/CaptionButton.h"
#include "app/widgets/Placement.h"
#include "data/core/DrawDatabase.h"
#include "data/core/GameCatalogue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tesseron {

namespace {

// Per-kind window name, title key, size in twips and label object names; labelNames runs in box
// order: name, from, match, powerball.
struct EditorLayout {
    const char* windowName;
    const char* titleKey;
    int widthTwips;
    int heightTwips;
    const char* labelNames[4];
};

// The two dialogs differ only in these; their label names differ in letter case, and the
// language table, which ignores case, gives both the same captions.
constexpr EditorLayout kNewGameLayout{"FrmNew",
                                      "frmnew",
                                      5520,
                                      2955,
                                      {"Labname1", "Labfrom1", "Labmatch1", "Labpowerball1"}};
constexpr EditorLayout kExistingGameLayout{"FrmEdit",
                                           "frmedit",
                                           5475,
                                           2955,
                                           {"LabName1", "LabFrom1", "Labmatch1", "LabPowerball1"}};

constexpr int kMargin = 10;
constexpr int kLabelWidth = 160;
constexpr int kRowHeight = 24;
constexpr int kRowStep = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;

}  // namespace

GameEditor::GameEditor(AppContext& context, Kind kind, const Database* database, std::int32_t gameId, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind), database_(database), gameId_(gameId) {
    const EditorLayout& layout = kind == Kind::NewGame ? kNewGameLayout : kExistingGameLayout;
    setObjectName(layout.windowName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ResizeInTwips(this, layout.widthTwips, layout.heightTwips);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin + 6, kMargin + 4, 14);
    grid->setHorizontalSpacing(8);
    // The gap between rows is the row step less a box's height: 32 - 24 leaves 8 pixels.
    grid->setVerticalSpacing(kRowStep - kRowHeight);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnStretch(1, 1);
    // Pointers to the member pointers let the loop store each new box in its member; this order,
    // boxNames and labelNames must stay aligned row by row.
    QLineEdit** boxes[] = {&nameBox_, &fromBox_, &matchBox_, &powerballBox_};
    const char* boxNames[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int row = 0; row < 4; ++row) {
        auto* label = new QLabel(this);
        label->setObjectName(layout.labelNames[row]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(this);
        box->setObjectName(boxNames[row]);
        box->setFixedHeight(kRowHeight);
        label->setBuddy(box);  // the box is read out by its label
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        *boxes[row] = box;
    }
    // Row 4 takes the spare height, so the boxes stay at the top and the buttons in row 5 at the
    // bottom.
    grid->setRowStretch(4, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kMargin);
    buttons->addStretch();
    auto* ok = new CaptionButton(kButtonWidth, this);
    ok->setObjectName("CmdOk");
    // OK is the default button, so Enter in any box confirms; close is kept from becoming the
    // default when it takes the focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &GameEditor::Confirm);
    auto* close = new CaptionButton(kButtonWidth, this);
    close->setObjectName("Cmdclose1");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {ok, close}) {
        button->setFixedHeight(kButtonHeight);
        buttons->addWidget(button);
    }
    // The button row spans both grid columns.
    grid->addLayout(buttons, 5, 0, 1, 2);

    // The load handler.
    TranslateWindow(this, context_.localization);
    setWindowTitle(context_.localization.Text(layout.titleKey));
    // A fixed border at the first design's size, or larger where a translation needs it.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    PlaceWindow(this);
    // A NewGame editor opens with empty boxes; only an ExistingGame editor reads the store.
    if (kind_ == Kind::ExistingGame) LoadGame();
}

void GameEditor::LoadGame() {
    // A missing store, a failed read or no game under gameId_ all leave the boxes empty without a
    // message.
    if (database_ == nullptr) return;
    auto game = ReadGame(*database_, gameId_);
    if (!game || !*game) return;
    nameBox_->setText(QString::fromStdString((*game)->cpname));
    fromBox_->setText(QString::number((*game)->from));
    matchBox_->setText(QString::number((*game)->match));
    powerballBox_->setText(QString::number((*game)->powerball));
}

// Maps the box that CheckGameInput names to its widget; the final return covers values outside the
// enum.
QLineEdit* GameEditor::Box(GameBox box) const {
    switch (box) {
        case GameBox::Name: return nameBox_;
        case GameBox::From: return fromBox_;
        case GameBox::Match: return matchBox_;
        case GameBox::Powerball: return powerballBox_;
    }
    return nameBox_;
}

void GameEditor::Confirm() {
    const GameBoxes boxes{nameBox_->text().toStdString(), fromBox_->text().toStdString(),
                          matchBox_->text().toStdString(), powerballBox_->text().toStdString()};
    // A fault with an empty messageKey is marked by the focus alone.
    if (const auto fault = CheckGameInput(boxes)) {
        if (!fault->messageKey.empty()) context_.messages.Show(this, fault->messageKey);
        Box(fault->box)->setFocus();
        return;
    }
    const GameDefinition game = ReadGameBoxes(boxes);
    if (database_ != nullptr) {
        // A failed write is skipped like every store error of a dialog; the picker's list,
        // refreshed below, then shows the catalogue as it really is.
        if (kind_ == Kind::NewGame) (void)AddGame(*database_, game);
        else (void)EditGame(*database_, gameId_, game);
    }
    emit GameWritten(QString::fromStdString(CountryWord(game.cpname)));
    accept();
}

}  // namespace tesseron
