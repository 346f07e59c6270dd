/*
 * Builds the game picker: two status lines, a read-only grid of games, a country box and four
 * buttons, with the drawing store opened once in the constructor and kept while the dialog lives.
 * Choosing a country refills the grid through FillGrid; picking a row stores its id in
 * pickedGameId_ and enables Edit and Select. Select reads that game back, makes it the context's
 * current game and calls gameSelected_. Add and Edit open a GameEditor whose GameWritten signal
 * rebuilds the country list through ShowCountry, so the grid follows the catalogue after each
 * write.
 */
#include "dialogs/widgets/GamePicker.h"

#include "app/core/GoldenPlacement.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/CaptionButton.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/Placement.h"
#include "common/NumberText.h"
#include "data/core/DrawDatabase.h"
#include "data/core/GameCatalogue.h"
#include "dialogs/widgets/GameEditor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace tesseron {

namespace {

// The window size in twips, which ResizeInTwips converts and setFixedSize then freezes.
constexpr int kWidthTwips = 7455;
constexpr int kHeightTwips = 4890;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 6;

// Grid column order; ColumnCount sizes kColumnWidthsTwips and the heading list, and IdColumn holds
// the cpid that PickRow reads back.
enum GridColumn { NameColumn, FromColumn, MatchColumn, PowerballColumn, IdColumn, ColumnCount };
constexpr int kColumnWidthsTwips[ColumnCount] = {3400, 1000, 1000, 1000, 500};
const QColor kNameColour(0x40, 0x40, 0x40);

// Headings in GridColumn order, since setHorizontalHeaderLabels pairs them with columns by
// position.
QStringList GridHeadings(const Localization& localization) {
    return {localization.Text("gridgame"), localization.Text("gridfrom"), localization.Text("gridmatch"),
            localization.Text("gridpowerball"), localization.Text("gridid")};
}

// Item data of a country list entry: the entry the catalogue is asked for, while the text
// shown for "ALL" is the current language's.
constexpr int kEntryRole = Qt::UserRole;

// An event filter on the grid that turns Return or keypad Enter into the chosen callback and
// consumes the key; every other event passes on unchanged.
class GridKeys final : public QObject {
public:
    GridKeys(std::function<void()> chosen, QObject* parent) : QObject(parent), chosen_(std::move(chosen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                chosen_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> chosen_;
};

// Paints a top-to-bottom gradient of the given size; the pixmap does not follow later resizing,
// which is why the window's size is fixed before it is built.
QPixmap PickerBackground(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, QColor(236, 242, 251));
    shade.setColorAt(1.0, QColor(200, 216, 238));
    painter.fillRect(picture.rect(), shade);
    return picture;
}

// Each cell is a heap item; setItem hands it to the table, which owns and deletes it.
QTableWidgetItem* GridCell(const QString& text, Qt::Alignment alignment) {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(alignment);
    return cell;
}

}  // namespace

GamePicker::GamePicker(AppContext& context, std::function<void()> gameSelected, QWidget* parent)
    : QDialog(parent), context_(context), gameSelected_(std::move(gameSelected)) {
    setObjectName("FrmXuan");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ResizeInTwips(this, kWidthTwips, kHeightTwips);
    // Freezing the size here means the background below is painted at the window's final size.
    setFixedSize(size());
    QPalette background = palette();
    background.setBrush(QPalette::Window, PickerBackground(size()));
    setPalette(background);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, 8, kMargin, 12);
    layout->setSpacing(2);
    // The two status lines show data, not captions of their own.
    currentLabel_ = new QLabel(this);
    currentLabel_->setObjectName("LabCurrent");
    currentLabel_->setProperty("keepsOwnText", true);
    currentLabel_->setFixedHeight(20);
    layout->addWidget(currentLabel_);
    selectedLabel_ = new QLabel(this);
    selectedLabel_->setObjectName("LabSelect");
    selectedLabel_->setProperty("keepsOwnText", true);
    selectedLabel_->setFixedHeight(20);
    layout->addWidget(selectedLabel_);
    layout->addSpacing(2);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("MSFlexGrid");
    PassTabOn(grid_);
    SetAccessibleKey(grid_, "acc_gamegrid");
    layout->addWidget(grid_, 1);
    layout->addSpacing(8);
    grid_->setColumnCount(ColumnCount);
    grid_->setHorizontalHeaderLabels(GridHeadings(context_.localization));
    for (int column = 0; column < ColumnCount; ++column) {
        grid_->setColumnWidth(column, static_cast<int>(TwipsToPixels(kColumnWidthsTwips[column])));
    }
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    // Each selection change, by mouse or keys, picks the first selected row; a cleared selection
    // leaves the last pick and both buttons as they were.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = grid_->selectionModel()->selectedRows();
        if (!rows.isEmpty()) PickRow(rows.front().row());
    });
    // A double-click or Enter on a game row is a pick followed by Select.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row); });
    // The filter is parented to the grid and dies with it; currentRow is -1 when no row is
    // current, and ChooseRow ignores that.
    grid_->installEventFilter(new GridKeys([this] { ChooseRow(grid_->currentRow()); }, grid_));

    countries_ = new QComboBox(this);
    countries_->setObjectName("Combo1");
    SetAccessibleKey(countries_, "acc_country");
    countries_->setFixedHeight(kButtonHeight - 2);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(kButtonGap);
    bottom->addWidget(countries_, 1);
    bottom->addSpacing(2 * kMargin - kButtonGap);
    layout->addLayout(bottom);
    // Every choice fills the grid, the entry already shown too: after an add or an edit the
    // grid may list one country while the box still shows another entry.
    connect(countries_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) FillGrid(countries_->itemData(index, kEntryRole).toString());
    });

    // Every bottom button gets the same width and height and has autoDefault off, so a focused
    // button does not take Enter.
    auto addButton = [&](const char* name) {
        auto* button = new CaptionButton(kButtonWidth, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setFixedHeight(kButtonHeight);
        bottom->addWidget(button);
        return button;
    };
    addButton_ = addButton("CmdAddNew");
    editButton_ = addButton("CmdEdit");
    selectButton_ = addButton("cmdXuan");
    closeButton_ = addButton("CmdClose");
    // Edit and Select wait for a row pick; PickRow enables both.
    editButton_->setEnabled(false);
    selectButton_->setEnabled(false);
    connect(addButton_, &QPushButton::clicked, this, [this] { OpenEditor(true); });
    connect(editButton_, &QPushButton::clicked, this, [this] { OpenEditor(false); });
    connect(selectButton_, &QPushButton::clicked, this, &GamePicker::SelectGame);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The load handler.
    PlaceWindow(this);
    TranslateWindow(this, context_.localization);
    setWindowTitle(context_.localization.Text("M_setgame"));
    // The selected line starts blank until PickRow fills it.
    selectedLabel_->clear();
    // A store that fails to open leaves database_ empty: the country list then holds only ALL and
    // FillGrid shows no rows.
    if (auto opened = OpenDrawDatabase(context_.programFolder)) database_.emplace(std::move(*opened));
    BuildCountryList();
    countries_->setFocus();
    context_.windows.Add(this);
}

GamePicker::~GamePicker() = default;

void GamePicker::BuildCountryList() {
    // kAllCountries is a string_view, so it is converted with its explicit length rather than as a
    // terminated string.
    ShowCountry(QString::fromUtf8(kAllCountries.data(), static_cast<qsizetype>(kAllCountries.size())));
}

void GamePicker::ShowCountry(const QString& country) {
    {
        // The blocker keeps clear, addItem and setCurrentIndex from emitting signals while the
        // list is rebuilt; the grid is filled once, after the block ends.
        const QSignalBlocker quiet(countries_);
        countries_->clear();
        std::vector<std::string> entries{std::string(kAllCountries)};
        if (database_) {
            // A failed list read keeps the lone ALL entry.
            if (auto list = CountryList(*database_)) entries = std::move(*list);
        }
        for (const std::string& entry : entries) {
            const QString value = QString::fromStdString(entry);
            // Only ALL differs between text and data: the item shows the translated caption, while
            // the data keeps the catalogue's own word, which findData and FillGrid match.
            const QString shown = entry == kAllCountries ? context_.localization.Text("allcountries") : value;
            countries_->addItem(shown, value);
        }
        // A game without a country word is listed under "ALL" only.
        const int index = countries_->findData(country, kEntryRole, Qt::MatchExactly);
        // A country not in the list falls back to the first entry.
        countries_->setCurrentIndex(index >= 0 ? index : 0);
    }
    FillGrid(countries_->currentData(kEntryRole).toString());
}

void GamePicker::FillGrid(const QString& entry) {
    // A blank between the table's prefix and the name: the table cannot end a text in one.
    currentLabel_->setText(context_.localization.Text("labcurrent") + ' ' +
                           QString::fromStdString(context_.currentGame.cpname));
    // The grid is emptied before the store is checked, so a missing store or a failed read shows
    // no rows rather than the previous country's games.
    grid_->clearContents();
    grid_->setRowCount(0);
    if (!database_) return;
    auto games = GamesOfCountry(*database_, entry.toStdString());
    if (!games) return;
    // The row count is set first so setItem has rows to fill; each game then fills one row across
    // all five columns.
    grid_->setRowCount(static_cast<int>(games->size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const LotteryGame& game = (*games)[static_cast<std::size_t>(row)];
        auto* name = GridCell(QString::fromStdString(game.cpname), Qt::AlignLeft | Qt::AlignVCenter);
        name->setForeground(kNameColour);
        grid_->setItem(row, NameColumn, name);
        grid_->setItem(row, FromColumn, GridCell(QString::number(game.from), Qt::AlignCenter));
        grid_->setItem(row, MatchColumn, GridCell(QString::number(game.match), Qt::AlignCenter));
        grid_->setItem(row, PowerballColumn, GridCell(QString::number(game.powerball), Qt::AlignCenter));
        grid_->setItem(row, IdColumn, GridCell(QString::number(game.cpid), Qt::AlignCenter));
    }
}

void GamePicker::ChooseRow(int row) {
    // A row without an id cell, such as -1 from Enter when no row is current, does nothing.
    if (row < 0 || grid_->item(row, IdColumn) == nullptr) return;
    PickRow(row);
    SelectGame();
}

void GamePicker::PickRow(int row) {
    const QTableWidgetItem* name = grid_->item(row, NameColumn);
    const QTableWidgetItem* id = grid_->item(row, IdColumn);
    if (name == nullptr || id == nullptr) return;
    selectedLabel_->setText(context_.localization.Text("labselect") + ' ' + name->text());
    // The id is parsed back from the grid's text, because FillGrid keeps no copy of the game list.
    pickedGameId_ = LeadingInt32(id->text().toStdString());
    selectButton_->setEnabled(true);
    editButton_->setEnabled(true);
}

// Reads the picked id again, so the current game takes the values stored at the moment of Select;
// without a store, or when the read fails, the previous current game is kept and still shown.
void GamePicker::SelectGame() {
    if (database_) {
        auto game = ReadGame(*database_, pickedGameId_);
        // A game that vanished meanwhile leaves the current game whole rather than giving it
        // another game's id.
        if (game && *game) {
            const LotteryGame& row = **game;
            context_.currentGame = CurrentGame{row.cpid, row.cpname, row.from, row.match, row.powerball};
        }
    }
    const CurrentGame& current = context_.currentGame;
    currentLabel_->setText(QStringLiteral("Current lottery game is %1. From:%2 Match:%3 PowerBall:%4")
                               .arg(QString::fromStdString(current.cpname), QString::number(current.from),
                                    QString::number(current.match), QString::number(current.powerball)));
    // The callback runs before accept, while the picker is still open.
    if (gameSelected_) gameSelected_();
    accept();
}

// Both kinds receive pickedGameId_, and a NewGame editor never reads it. The editor is application
// modal and deletes itself on close, so the picker keeps no pointer to it.
void GamePicker::OpenEditor(bool newGame) {
    const auto kind = newGame ? GameEditor::Kind::NewGame : GameEditor::Kind::ExistingGame;
    // The pointer into database_ stays valid because the editor is the picker's child and closes
    // no later than the picker itself.
    auto* editor = new GameEditor(context_, kind, database_ ? &*database_ : nullptr, pickedGameId_, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowModality(Qt::ApplicationModal);
    connect(editor, &GameEditor::GameWritten, this, [this](const QString& country) {
        // A new or renamed game may bring a new country: the list is read again and shows the
        // country the grid lists, so the two never disagree.
        ShowCountry(country);
    });
    editor->show();
}

}  // namespace tesseron
