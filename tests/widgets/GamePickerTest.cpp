// The game picker and the game editors, driven offscreen through their controls' names on a
// temporary program folder with its own drawing database.

#include "app/core/LanguageTable.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "data/core/DrawDatabase.h"
#include "dialogs/widgets/GameEditor.h"
#include "dialogs/widgets/GamePicker.h"
#include "gui/MainWindow.h"
#include "gui/ProgramStart.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <fstream>
#include <optional>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// One catalogue row for PickerRun to insert: the game's name and its country.
struct GameRow {
    const char* cpname;
    const char* country;
};

// One run of the program over a temporary folder: the language table, a drawing database
// (the shipped catalogue unless the test gives its own) and scripted prompts.
struct PickerRun {
    // Members are built in declaration order before the body runs. The folder therefore exists
    // before the database is opened in it, and it is destroyed last, after the store and context.
    explicit PickerRun(std::initializer_list<GameRow> games = {}) {
        auto opened = OpenDrawDatabase(folder.Path());
        // Without a database no test can run, so qFatal ends the whole run.
        if (!opened) qFatal("cannot create the drawing database: %s", opened.error().message.c_str());
        store.emplace(std::move(*opened));
        // With rows given, the catalogue is emptied and refilled so each test sees only its own
        // games.
        if (games.size() > 0) {
            (void)store->Execute("DELETE FROM FL_leixing");
            // Ids count up from 1 in the given order. For example, the third row, USA Powerball,
            // gets id 3.
            std::int64_t id = 0;
            for (const GameRow& game : games) {
                (void)store->Execute(
                    "INSERT INTO FL_leixing (cpid, cpname, country, \"from\", \"match\", powerball) "
                    "VALUES (?, ?, ?, 49, 6, 1)",
                    {++id, std::string(game.cpname), std::string(game.country)});
            }
        }
        // The context is built last, once the store holds the wanted catalogue.
        context.emplace(folder.Path(), prompts, desktop);
    }

    // Looks up the key in the current language of the context.
    QString Text(const char* key) const { return context->localization.Text(key); }
    // Reads the catalogue afresh each call, so it reflects the last write.
    std::size_t GameCount() const { return ReadCatalogue(*store)->size(); }

    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    std::optional<Database> store;
    std::optional<AppContext> context;
};

// A missing control ends the run with its name and the window's name, instead of a null pointer
// failing later.
template <typename Widget>
Widget* Child(QWidget* window, const char* name) {
    auto* child = window->findChild<Widget*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return child;
}

// Names come from column 0, in the grid's own row order.
QStringList GridNames(QWidget* picker) {
    auto* grid = Child<QTableWidget>(picker, "MSFlexGrid");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row) names << grid->item(row, 0)->text();
    return names;
}

QStringList CountryEntries(QWidget* picker) {
    auto* countries = Child<QComboBox>(picker, "Combo1");
    QStringList entries;
    for (int i = 0; i < countries->count(); ++i) entries << countries->itemText(i);
    return entries;
}

// The player opens the country list and clicks the entry.
void ChooseCountry(QWidget* picker, const QString& entry) {
    auto* countries = Child<QComboBox>(picker, "Combo1");
    const int index = countries->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) qFatal("no country entry %s", qPrintable(entry));
    countries->showPopup();
    QAbstractItemView* list = countries->view();
    // The popup must be on screen before a click can land in it.
    if (!QTest::qWaitForWindowExposed(list->window())) qFatal("the country list did not open");
    const QModelIndex item = list->model()->index(index, 0);
    // Scrolled into view so the entry's visual rect lies inside the viewport.
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    // Fails if the click did not change the box's current entry.
    if (countries->currentIndex() != index) qFatal("entry %s was not chosen", qPrintable(entry));
}

// A mouse click on the row that lists this game.
void ClickGame(QWidget* picker, const QString& cpname) {
    // findItems searches every column. The first exact match is clicked after being scrolled into
    // view.
    auto* grid = Child<QTableWidget>(picker, "MSFlexGrid");
    const auto found = grid->findItems(cpname, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("game %s is not listed", qPrintable(cpname));
    grid->scrollToItem(found.front());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(found.front()).center());
}

void Click(QWidget* window, const char* button) {
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// Each box is cleared, then filled by key presses, in the order name, pool, ticket size, bonus.
void Fill(QWidget* editor, const QString& name, const QString& from, const QString& match, const QString& bonus) {
    const QString texts[] = {name, from, match, bonus};
    const char* boxes[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int i = 0; i < 4; ++i) {
        auto* box = Child<QLineEdit>(editor, boxes[i]);
        box->clear();
        QTest::keyClicks(box, texts[i]);
    }
}

// The editor is looked up as a child of the picker by its window name. It has to be open after the
// click.
GameEditor* OpenEditor(GamePicker& picker, const char* button, const char* windowName) {
    Click(&picker, button);
    auto* editor = picker.findChild<GameEditor*>(QString::fromLatin1(windowName));
    if (editor == nullptr || !editor->isVisible()) qFatal("%s did not open %s", button, windowName);
    return editor;
}

// A snapshot of the current game that QCOMPARE can compare through the defaulted operator==.
struct Sizes {
    std::int32_t cpid;
    std::string cpname;
    int from, match, powerball;
    bool operator==(const Sizes&) const = default;
};
Sizes SizesOf(const CurrentGame& game) { return {game.cpid, game.cpname, game.from, game.match, game.powerball}; }

}  // namespace

class GamePickerTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithEveryGameAndTheCountriesOnceEach() {
        PickerRun run(
            {{"USA Cash 5", "USA"}, {"UK Lotto", "UK"}, {"USA Powerball", "USA"}, {"Keno", ""}, {"US Lucky", "US"}});
        run.context->currentGame.cpname = "Canada Lotto 6/49";
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));

        QCOMPARE(picker.windowTitle(), run.Text("M_setgame"));
        QCOMPARE(Child<QPushButton>(&picker, "CmdAddNew")->text(), run.Text("CmdAddNew"));
        QCOMPARE(Child<QLabel>(&picker, "LabCurrent")->text(), run.Text("labcurrent") + " Canada Lotto 6/49");
        QCOMPARE(Child<QLabel>(&picker, "LabSelect")->text(), QString());
        QVERIFY(!Child<QPushButton>(&picker, "cmdXuan")->isEnabled());
        QVERIFY(!Child<QPushButton>(&picker, "CmdEdit")->isEnabled());

        // Countries are listed sorted, each once, after ALL. Keno's empty country adds no entry.
        QCOMPARE(CountryEntries(&picker), (QStringList{"ALL", "UK", "US", "USA"}));
        QCOMPARE(Child<QComboBox>(&picker, "Combo1")->currentText(), QString("ALL"));
        // With ALL chosen, the grid lists every game sorted by name.
        QCOMPARE(GridNames(&picker), (QStringList{"Keno", "UK Lotto", "US Lucky", "USA Cash 5", "USA Powerball"}));

        auto* grid = Child<QTableWidget>(&picker, "MSFlexGrid");
        const char* headings[] = {"Lottery game", "From", "Match", "Powerball", "id"};
        // Twips convert to pixels at 15 to 1, so 3400 twips are 226 pixels.
        const int widths[] = {226, 66, 66, 66, 33};  // 3400, 1000, 1000, 1000 and 500 twips
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(grid->horizontalHeaderItem(column)->text(), QString(headings[column]));
            QCOMPARE(grid->columnWidth(column), widths[column]);
        }
        // Game text is drawn in dark grey, and column 3 is centred.
        QCOMPARE(grid->item(0, 0)->foreground().color(), QColor(0x40, 0x40, 0x40));
        QCOMPARE(grid->item(0, 3)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(grid->item(4, 4)->text(), QString("3"));  // USA Powerball was stored third

        // The entry matches by substring: "US" also lists the games of USA.
        ChooseCountry(&picker, "US");
        QCOMPARE(GridNames(&picker), (QStringList{"US Lucky", "USA Cash 5", "USA Powerball"}));
        ChooseCountry(&picker, "UK");
        QCOMPARE(GridNames(&picker), (QStringList{"UK Lotto"}));
        ChooseCountry(&picker, "ALL");
        QCOMPARE(GridNames(&picker).size(), 5);
    }

    void pickingARowEnablesSelectAndEdit() {
        // No rows given, so the picker shows the shipped catalogue.
        PickerRun run;
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        ClickGame(&picker, "UK Lotto");
        QCOMPARE(Child<QLabel>(&picker, "LabSelect")->text(), run.Text("labselect") + " UK Lotto");
        // In the shipped catalogue UK Lotto has id 3.
        QCOMPARE(picker.PickedGameId(), 3);
        QVERIFY(Child<QPushButton>(&picker, "cmdXuan")->isEnabled());
        QVERIFY(Child<QPushButton>(&picker, "CmdEdit")->isEnabled());

        // Another country's list keeps the pick until a row is picked again.
        ChooseCountry(&picker, "Canada");
        // The Canada entry lists the four Canada games.
        QCOMPARE(GridNames(&picker),
                 (QStringList{"Canada Lotto 6/49", "Canada Lotto Max", "Canada Ontario 49", "Canada Super 7"}));
        // The pick made earlier stays, so Select remains enabled.
        QCOMPARE(picker.PickedGameId(), 3);
        QVERIFY(Child<QPushButton>(&picker, "cmdXuan")->isEnabled());
        ClickGame(&picker, "Canada Lotto Max");
        QCOMPARE(picker.PickedGameId(), 2);
    }

    void selectMakesThePickedGameCurrentThenCallsBack() {
        PickerRun run;
        // Set directly, so the test knows what the picker starts from.
        run.context->currentGame = CurrentGame{18, "Canada Lotto 6/49", 49, 6, 1};
        std::vector<Sizes> seenByCallback;
        // The callback records the current game at the moment it runs. This proves the game is
        // already replaced when it is called.
        GamePicker picker(*run.context, [&] { seenByCallback.push_back(SizesOf(run.context->currentGame)); });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        ChooseCountry(&picker, "USA");
        ClickGame(&picker, "USA Powerball");
        Click(&picker, "cmdXuan");

        // The shipped USA Powerball has id 9, a pool of 59, 5 per ticket and 1 bonus.
        const Sizes powerball{9, "USA Powerball", 59, 5, 1};
        QCOMPARE(SizesOf(run.context->currentGame), powerball);
        QCOMPARE(seenByCallback.size(), std::size_t{1});
        QCOMPARE(seenByCallback.front(), powerball);
        // After the switch, LabCurrent also spells out the new game's sizes.
        QCOMPARE(Child<QLabel>(&picker, "LabCurrent")->text(),
                 QString("Current lottery game is USA Powerball. From:59 Match:5 PowerBall:1"));
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }

    void closeChangesNothing() {
        PickerRun run;
        run.context->currentGame = CurrentGame{18, "Canada Lotto 6/49", 49, 6, 1};
        int callbacks = 0;
        GamePicker picker(*run.context, [&] { ++callbacks; });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // A picked row followed by Close must neither call back nor change the current game.
        ClickGame(&picker, "Poland Lotto");
        Click(&picker, "CmdClose");
        QVERIFY(!picker.isVisible());
        QCOMPARE(callbacks, 0);
        QCOMPARE(SizesOf(run.context->currentGame), (Sizes{18, "Canada Lotto 6/49", 49, 6, 1}));
    }

    void addingAGameStoresItsCountryAndListsItsCountry() {
        PickerRun run;
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        GameEditor* editor = OpenEditor(picker, "CmdAddNew", "FrmNew");
        QCOMPARE(editor->windowTitle(), run.Text("frmnew"));
        QCOMPARE(Child<QLabel>(editor, "Labpowerball1")->text(), run.Text("Labpowerball1"));
        QVERIFY(Child<QLabel>(editor, "Labname1")->alignment().testFlag(Qt::AlignRight));
        // An empty bonus box is accepted and stored as 0.
        Fill(editor, "Brazil Mega 60", "60", "6", "");
        Click(editor, "CmdOk");
        QVERIFY(!editor->isVisible());
        // The editor is deleted later, so the check polls until it is gone.
        QTRY_VERIFY(picker.findChild<GameEditor*>() == nullptr);
        // A valid entry raises no message.
        QVERIFY(run.prompts.messages.empty());

        // The shipped catalogue holds 25 games, so the new one gets id 26.
        auto added = ReadGame(*run.store, 26);
        QVERIFY(added && *added);
        QCOMPARE((*added)->cpname, std::string("Brazil Mega 60"));
        // The country is the first word of the name: "Brazil Mega 60" gives Brazil.
        QCOMPARE((*added)->country, std::string("Brazil"));
        QCOMPARE((std::tuple{(*added)->from, (*added)->match, (*added)->powerball}),
                 (std::tuple<short, short, short>{60, 6, 0}));
        // The country list is rebuilt and shows the country the grid lists.
        QCOMPARE(CountryEntries(&picker).count("Brazil"), 1);
        // The picker switches to the new game's country, listing it next to the shipped Brazil
        // game.
        QCOMPARE(GridNames(&picker), (QStringList{"Brazil Mega 60", "Brazil Mega-Sena"}));
        QCOMPARE(Child<QComboBox>(&picker, "Combo1")->currentText(), QString("Brazil"));
        ChooseCountry(&picker, "ALL");
        // ALL now lists the 26 games.
        QCOMPARE(GridNames(&picker).size(), 26);
    }

    void addingAGameWithANewCountryListsTheCountry() {
        PickerRun run({{"USA Cash 5", "USA"}});
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // The leading and trailing spaces around the name are dropped. The country Mexico sorts in
        // between ALL and USA.
        Fill(OpenEditor(picker, "CmdAddNew", "FrmNew"), "  Mexico Melate ", "56", "6", "1");
        Click(picker.findChild<GameEditor*>("FrmNew"), "CmdOk");
        QCOMPARE(CountryEntries(&picker), (QStringList{"ALL", "Mexico", "USA"}));
        QCOMPARE(GridNames(&picker), (QStringList{"Mexico Melate"}));
        QCOMPARE(Child<QComboBox>(&picker, "Combo1")->currentText(), QString("Mexico"));
    }

    void doubleClickOrEnterOnAGameSelectsIt() {
        // Each pass builds its own run, so the pass by keyboard does not see the first pass's
        // selection.
        for (const bool byKeyboard : {false, true}) {
            PickerRun run;
            int callbacks = 0;
            GamePicker picker(*run.context, [&] { ++callbacks; });
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            auto* grid = Child<QTableWidget>(&picker, "MSFlexGrid");
            const QTableWidgetItem* game = grid->findItems("UK Lotto", Qt::MatchExactly).front();
            if (byKeyboard) {
                // Return on the grid's current cell selects the game, as a double-click does.
                grid->setFocus();
                grid->setCurrentCell(game->row(), 0);
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                const QPoint centre = grid->visualItemRect(game).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
            }
            // UK Lotto, id 3, becomes current, with one callback and the picker closed.
            QCOMPARE(run.context->currentGame.cpid, 3);
            QCOMPARE(callbacks, 1);
            QVERIFY(!picker.isVisible());
        }
    }

    void gridHeadingsAndAllFollowTheLanguage() {
        PickerRun run({{"USA Cash 5", "USA"}});
        // The language is set before the picker is built, so captions come out Portuguese from the
        // start.
        run.context->localization.SetCurrentLanguage("Portugal");
        GamePicker picker(*run.context, [] {});
        const LanguageTable& table = run.context->localization.Table();
        auto portuguese = [&](const char* key) { return QString::fromStdString(table.LookupText("Portugal", key)); };
        auto* grid = Child<QTableWidget>(&picker, "MSFlexGrid");
        const char* keys[] = {"gridgame", "gridfrom", "gridmatch", "gridpowerball", "gridid"};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(grid->horizontalHeaderItem(column)->text(), portuguese(keys[column]));
        }
        // The translation must differ from English, or the checks could not tell the two apart.
        QVERIFY(portuguese("gridgame") != QString::fromStdString(table.LookupText("English", "gridgame")));
        // The translated entry takes ALL's place at the top of the country list.
        QCOMPARE(CountryEntries(&picker), (QStringList{portuguese("allcountries"), "USA"}));
        QVERIFY(portuguese("allcountries") != QLatin1String("ALL"));
        // The translated entry still lists every game.
        QCOMPARE(GridNames(&picker), QStringList{"USA Cash 5"});
        ChooseCountry(&picker, "USA");
        // Choosing the translated entry again still lists every game, not games of a country named
        // that way.
        ChooseCountry(&picker, portuguese("allcountries"));
        QCOMPARE(GridNames(&picker), QStringList{"USA Cash 5"});
    }

    void editorRejectsInputAtFaultAndWritesNothing_data() {
        // Each row gives the editor, the four box texts, the box that must get the focus, and the
        // message key.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("boxAtFault");
        QTest::addColumn<QString>("messageKey");
        const QString add = "FrmNew";
        const QString edit = "FrmEdit";
        QTest::newRow("no name") << add << QStringList{"  ", "49", "6", ""} << "Text1"
                                 << "msgnameempty";
        QTest::newRow("ticket 3") << add << QStringList{"Brazil Quina", "49", "3", ""} << "Text3"
                                  << "msgmatchrange";
        QTest::newRow("bonus x9") << add << QStringList{"Brazil Quina", "60", "6", "x9"} << "Text4"
                                  << "msgbonusrange";
        QTest::newRow("pool 0") << add << QStringList{"Brazil Quina", "0", "5", ""} << "Text2"
                                << "msgpoolrange";
        QTest::newRow("pool 61") << add << QStringList{"Brazil Quina", "61", "5", ""} << "Text2"
                                 << "msgpoolrange";
        QTest::newRow("ticket 8") << add << QStringList{"Brazil Quina", "49", "8", ""} << "Text3"
                                  << "msgmatchrange";
        // An empty ticket size counts as an out-of-range size.
        QTest::newRow("ticket 0") << add << QStringList{"Brazil Quina", "49", "", ""} << "Text3"
                                  << "msgmatchrange";
        // A ticket larger than the pool, 6 from 5, is refused as a ticket size.
        QTest::newRow("ticket above pool") << add << QStringList{"Brazil Quina", "5", "6", ""} << "Text3"
                                           << "msgmatchrange";
        QTest::newRow("bonus 7") << add << QStringList{"Brazil Quina", "60", "6", "7"} << "Text4"
                                 << "msgbonusrange";
        QTest::newRow("bonus -1") << add << QStringList{"Brazil Quina", "60", "6", "-1"} << "Text4"
                                  << "msgbonusrange";
        // The edit rows change game 18, which is picked first in the test.
        QTest::newRow("edit: pool 99") << edit << QStringList{"Canada Lotto", "99", "6", "1"} << "Text2"
                                       << "msgpoolrange";
        QTest::newRow("edit: no name") << edit << QStringList{"", "49", "6", "1"} << "Text1"
                                       << "msgnameempty";
        QTest::newRow("edit: ticket 1") << edit << QStringList{"Canada Lotto", "49", "1", "1"} << "Text3"
                                        << "msgmatchrange";
    }
    void editorRejectsInputAtFaultAndWritesNothing() {
        QFETCH(QString, window);
        QFETCH(QStringList, boxes);
        QFETCH(QString, boxAtFault);
        QFETCH(QString, messageKey);
        PickerRun run;
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const bool adding = window == QLatin1String("FrmNew");
        // The edit editor works on the picked row, so a row is clicked before CmdEdit.
        if (!adding) ClickGame(&picker, "Canada Lotto 6/49");
        // Snapshot taken before the editor opens, to compare against once the input is refused.
        const auto catalogueBefore = ReadCatalogue(*run.store);
        GameEditor* editor = OpenEditor(picker, adding ? "CmdAddNew" : "CmdEdit", adding ? "FrmNew" : "FrmEdit");
        Fill(editor, boxes[0], boxes[1], boxes[2], boxes[3]);
        // The focus starts away from the box at fault, so the check has to move it there.
        Child<QLineEdit>(editor, boxAtFault == QLatin1String("Text4") ? "Text1" : "Text4")->setFocus();
        Click(editor, "CmdOk");

        // A refused entry keeps the editor open.
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->focusWidget(), Child<QLineEdit>(editor, qPrintable(boxAtFault)));
        if (messageKey.isEmpty()) {
            QVERIFY(run.prompts.messages.empty());
        } else {
            // Exactly one message appears, its text from the current language and its title
            // message3.
            QCOMPARE(run.prompts.messages.size(), std::size_t{1});
            QCOMPARE(run.prompts.messages.front().text, run.Text(qPrintable(messageKey)));
            QCOMPARE(run.prompts.messages.front().title, run.Text("message3"));
            QVERIFY(run.prompts.messages.front().text != messageKey);  // the table carries the text
        }
        const auto catalogueAfter = ReadCatalogue(*run.store);
        // Nothing was added, and game 18, the 18th entry, keeps its name and pool.
        QCOMPARE(catalogueAfter->size(), catalogueBefore->size());
        const LotteryGame& game = (*catalogueAfter)[17];
        QCOMPARE(game.cpname, std::string("Canada Lotto 6/49"));
        QCOMPARE(game.from, short(49));

        // Close leaves without writing, even with valid boxes.
        Fill(editor, "Brazil Quina", "50", "5", "");
        // Cmdclose1 closes the editor, and no game is added even though the boxes are valid this
        // time.
        Click(editor, "Cmdclose1");
        QVERIFY(!editor->isVisible());
        QCOMPARE(run.GameCount(), catalogueBefore->size());
    }

    void editChangesTheRowButNotTheCurrentGame() {
        PickerRun run;
        // The current game is the very row about to be edited.
        run.context->currentGame = CurrentGame{18, "Canada Lotto 6/49", 49, 6, 1};
        int callbacks = 0;
        GamePicker picker(*run.context, [&] { ++callbacks; });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        ClickGame(&picker, "Canada Lotto 6/49");
        GameEditor* editor = OpenEditor(picker, "CmdEdit", "FrmEdit");
        QCOMPARE(editor->windowTitle(), run.Text("frmedit"));
        QCOMPARE(Child<QLabel>(editor, "LabFrom1")->text(), run.Text("Labfrom1"));
        // The edit editor opens filled with the stored values of game 18.
        QCOMPARE(Child<QLineEdit>(editor, "Text1")->text(), QString("Canada Lotto 6/49"));
        QCOMPARE(Child<QLineEdit>(editor, "Text2")->text(), QString("49"));
        QCOMPARE(Child<QLineEdit>(editor, "Text3")->text(), QString("6"));
        QCOMPARE(Child<QLineEdit>(editor, "Text4")->text(), QString("1"));

        Fill(editor, "Kanada Lotto 6/48", "48", "6", "0");
        Click(editor, "CmdOk");
        QVERIFY(!editor->isVisible());

        auto edited = ReadGame(*run.store, 18);
        QVERIFY(edited && *edited);
        QCOMPARE((*edited)->cpname, std::string("Kanada Lotto 6/48"));
        // Renaming moves the game to a new country, the first word of the new name.
        QCOMPARE((*edited)->country, std::string("Kanada"));
        QCOMPARE((std::tuple{(*edited)->from, (*edited)->powerball}), (std::tuple<short, short>{48, 0}));
        // Editing rewrites game 18 in place, so the count stays at 25.
        QCOMPARE(run.GameCount(), std::size_t{25});
        // The grid shows the edited game's country and the country list, read again, agrees.
        QCOMPARE(GridNames(&picker), (QStringList{"Kanada Lotto 6/48"}));
        QCOMPARE(Child<QComboBox>(&picker, "Combo1")->currentText(), QString("Kanada"));
        // The current game keeps its old sizes and no callback runs until the game is selected
        // again.
        QCOMPARE(SizesOf(run.context->currentGame), (Sizes{18, "Canada Lotto 6/49", 49, 6, 1}));
        QCOMPARE(callbacks, 0);

        // Selecting it again brings the new sizes in.
        ClickGame(&picker, "Kanada Lotto 6/48");
        Click(&picker, "cmdXuan");
        // Selecting again loads the new name, pool and bonus into the current game.
        QCOMPARE(SizesOf(run.context->currentGame), (Sizes{18, "Kanada Lotto 6/48", 48, 6, 0}));
    }

    void unreadableDatabaseLeavesAnEmptyPickerAndIsNotReplaced() {
        PickerRun run;
        // The test's own connection is closed before the file at inc/scute.dll is replaced with
        // plain text.
        run.store.reset();
        const QString file = run.folder.FilePath("inc/scute.dll");
        QFile::remove(file);
        run.folder.WriteFile("inc/scute.dll", "not a database");
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // The picker then opens with only ALL and an empty grid.
        QCOMPARE(CountryEntries(&picker), QStringList{"ALL"});
        QCOMPARE(GridNames(&picker), QStringList());
        Fill(OpenEditor(picker, "CmdAddNew", "FrmNew"), "Brazil Mega 60", "60", "6", "");
        Click(picker.findChild<GameEditor*>("FrmNew"), "CmdOk");
        // Adding a game afterwards leaves the replaced file as written.
        QCOMPARE(run.folder.ReadFile("inc/scute.dll"), QByteArray("not a database"));
    }

    void captionsFollowTheCurrentLanguage() {
        PickerRun run;
        // Set before the picker is built, like the Portuguese test above.
        run.context->localization.SetCurrentLanguage("Chinese");
        GamePicker picker(*run.context, [] {});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const LanguageTable& table = run.context->localization.Table();
        auto chinese = [&](const char* key) { return QString::fromStdString(table.LookupText("Chinese", key)); };
        QCOMPARE(picker.windowTitle(), chinese("M_setgame"));
        QCOMPARE(Child<QPushButton>(&picker, "cmdXuan")->text(), chinese("cmdXuan"));
        // The Chinese caption must differ from the English one, or the check could not tell the
        // two apart.
        QVERIFY(chinese("cmdXuan") != QString::fromStdString(table.LookupText("English", "cmdXuan")));
        GameEditor* editor = OpenEditor(picker, "CmdAddNew", "FrmNew");
        QCOMPARE(editor->windowTitle(), chinese("frmnew"));
        QCOMPARE(Child<QPushButton>(editor, "Cmdclose1")->text(), chinese("Cmdclose1"));
        // A pool of 61 is refused, and the message comes in Chinese.
        Fill(editor, "Brazil Quina", "61", "5", "");
        Click(editor, "CmdOk");
        QCOMPARE(run.prompts.messages.size(), std::size_t{1});
        QCOMPARE(run.prompts.messages.front().text, chinese("msgpoolrange"));
    }

    void mainWindowOpensThePickerAndFollowsTheSelectedGame() {
        PickerRun run;
        // The whole main window is built over the same context and store as the picker tests.
        ProgramWindows program = BuildMainWindow(*run.context);
        MainWindow& mainWindow = *program.mainWindow;
        QSignalSpy started(&mainWindow, &MainWindow::Started);
        QVERIFY(started.wait());  // the deferred start restores the shipped game 18 (49 numbers)
        auto box = [&](int number) { return ControlAt<QCheckBox>(&mainWindow, "Check1", number - 1); };
        // Number 40 lies beyond the 35 numbers of the game chosen below. Number 2 lies within it.
        for (int number : {2, 40}) box(number)->click();

        // T_xuan opens a modal picker named FrmXuan.
        mainWindow.findChild<QAction*>("T_xuan")->trigger();
        auto* picker = mainWindow.findChild<GamePicker*>("FrmXuan");
        QVERIFY(picker != nullptr && picker->isVisible());
        QVERIFY(picker->isModal());
        // A second request while the picker is open brings up no other picker.
        mainWindow.findChild<QAction*>("M_setGame")->trigger();
        QCOMPARE(mainWindow.findChildren<GamePicker*>().size(), 1);  // still the one picker

        QVERIFY(QTest::qWaitForWindowExposed(picker));
        ClickGame(picker, "Australia Powerball");  // 35 numbers, 7 per ticket, 1 bonus
        Click(picker, "cmdXuan");
        QCOMPARE(run.context->currentGame.cpid, 16);
        // The window title starts with the selected game's name.
        QCOMPARE(mainWindow.windowTitle(), "Australia Powerball - " + run.Text("frmmain"));
        // The pad follows the game: 40 is dropped and hidden, the recount shows what is left.
        QVERIFY(box(2)->isChecked());
        QVERIFY(!box(40)->isChecked());
        QVERIFY(box(35)->isVisibleTo(&mainWindow));
        QVERIFY(!box(36)->isVisibleTo(&mainWindow));
        // Text2 shows the one pick left, 2, written with two digits.
        QCOMPARE(mainWindow.findChild<QLineEdit*>("Text2")->text(), QString("02"));
        QVERIFY(!picker->isVisible());
        // The picker is deleted after it closes, so the next request builds a fresh one.
        QTRY_VERIFY(mainWindow.findChild<GamePicker*>() == nullptr);

        // A new picker opens for the next request and shows the new current game.
        mainWindow.findChild<QAction*>("T_xuan")->trigger();
        picker = mainWindow.findChild<GamePicker*>("FrmXuan");
        QVERIFY(picker != nullptr && picker->isVisible());
        // The new picker's LabCurrent names the game selected before.
        QCOMPARE(Child<QLabel>(picker, "LabCurrent")->text(), run.Text("labcurrent") + " Australia Powerball");
        Click(picker, "CmdClose");
        // Closing without selecting keeps game 16.
        QCOMPARE(run.context->currentGame.cpid, 16);
    }
};

// QTEST_MAIN supplies main. The moc include serves the Q_OBJECT class declared in this file.
QTEST_MAIN(GamePickerTest)
#include "GamePickerTest.moc"
