/*
 * Drives the real MainWindow through its actions, tabs and title, with scripted prompts and a
 * recording desktop in place of real dialogs and a real desktop. Each test builds its own program
 * folder fixture, an AppContext over it and a window on that context. The tests cover the language
 * the window starts in, what switching language changes and writes to language.ini, the deferred
 * start, saving the state once on quit, shortcuts, menu items that bring tabs forward, and the
 * help, calculator and mail actions. Expected texts come from LanguageTable lookups on the same
 * folder rather than from fixed strings, so the checks follow whatever table the fixture ships.
 */
#include "app/core/LanguageTable.h"
#include "app/core/ProgramPlace.h"
#include "app/widgets/AppContext.h"
#include "data/core/SavedState.h"
#include "data/core/StateStore.h"
#include "gui/MainWindow.h"
#include "gui/ProgramStart.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Looks the action up by object name; a name with no match gives null.
    static QAction* Action(QWidget* window, const char* name) { return window->findChild<QAction*>(name); }
    // Reloads the table from the folder on every call and looks up the key in the given section.
    // The tests pass a language name as the section.
    static QString Table(const char* section, const char* key, const ProgramFolderFixture& folder) {
        return QString::fromStdString(LanguageTable::Load(folder.Path()).LookupText(section, key));
    }

private slots:
    // Each row gives the bytes stored in language.ini, the section whose texts the window must
    // show, and the one language item that must be ticked. The chinese row ends in CRLF, so the
    // stored name has to be read without its line ending. An unknown name and the empty row both
    // fall back to English.
    void startsInTheSavedLanguage_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("checkedItem");
        QTest::newRow("chinese") << QByteArray("Chinese\r\n") << "Chinese"
                                 << "M_cn";
        QTest::newRow("portugal") << QByteArray("Portugal\n") << "Portugal"
                                  << "M_pu";
        QTest::newRow("unknown") << QByteArray("Klingon\n") << "English"
                                 << "M_en";
        QTest::newRow("empty") << QByteArray() << "English"
                               << "M_en";
    }
    void startsInTheSavedLanguage() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, section);
        QFETCH(QString, checkedItem);
        ProgramFolderFixture folder;
        // An empty row writes no file at all, so the empty case covers a missing language.ini
        // rather than an empty one.
        if (!stored.isEmpty()) folder.WriteFile("language.ini", stored);
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        const LanguageTable table = LanguageTable::Load(folder.Path());
        const std::string language = section.toStdString();
        // Exactly one of the three language items may be ticked: the expected one.
        for (const char* item : {"M_en", "M_pu", "M_cn"}) {
            QCOMPARE(Action(&window, item)->isChecked(), checkedItem == QLatin1String(item));
        }
        // Tab keys are the index followed by sstabmain, so tab 2 looks up 2sstabmain in the
        // expected section.
        for (int tab = 0; tab < 5; ++tab) {
            QCOMPARE(window.Tabs()->tabText(tab),
                     QString::fromStdString(table.LookupText(language, std::to_string(tab) + "sstabmain")));
        }
        // The status panel, a toolbar tooltip and a menu text are also checked, so every kind of
        // translated widget is covered at start.
        QCOMPARE(window.findChild<QLabel*>("StatusBar1Panel1")->text(),
                 QString::fromStdString(table.LookupText(language, "statusstr")));
        QCOMPARE(Action(&window, "T_quit")->toolTip(),
                 QString::fromStdString(table.LookupText(language, "mainToolbar10")));
        QCOMPARE(Action(&window, "M_setGame")->text(), QString::fromStdString(table.LookupText(language, "M_setGame")));
    }

    void switchingLanguageTranslatesEverythingAndIsRemembered() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        // A game name is set so that the title shows it, joined by " - " to the translated frmmain
        // text.
        context.currentGame.cpname = "Canada Lotto 6/49";
        MainWindow window(context);
        // A tab other than the first is chosen first, so that keeping it through the retranslation
        // can be seen.
        window.Tabs()->setCurrentIndex(3);

        Action(&window, "M_cn")->trigger();
        QCOMPARE(context.localization.CurrentLanguage(), std::string("Chinese"));
        QVERIFY(Action(&window, "M_cn")->isChecked());
        QVERIFY(!Action(&window, "M_en")->isChecked());
        QCOMPARE(window.Tabs()->currentIndex(), 3);  // the working tab stays
        QCOMPARE(window.Tabs()->tabText(1), Table("Chinese", "1sstabmain", folder));
        QCOMPARE(window.windowTitle(), "Canada Lotto 6/49 - " + Table("Chinese", "frmmain", folder));
        QCOMPARE(Action(&window, "M_quit")->text(), Table("Chinese", "M_quit", folder));
        // The choice is written when the item is triggered, not on quit: language.ini already
        // holds the name while the window is open. Trimming makes the line ending irrelevant.
        QCOMPARE(folder.ReadFile("language.ini").trimmed(), QByteArray("Chinese"));

        // Choosing the current language again rewrites nothing.
        QFile::remove(folder.FilePath("language.ini"));
        // The file was just deleted, so its absence afterwards shows that choosing the same
        // language wrote nothing; the item also stays ticked.
        Action(&window, "M_cn")->trigger();
        QVERIFY(Action(&window, "M_cn")->isChecked());
        QVERIFY(!QFile::exists(folder.FilePath("language.ini")));

        // Moving on to a third language translates the window again and rewrites the file.
        Action(&window, "M_pu")->trigger();
        QCOMPARE(window.Tabs()->tabText(0), Table("Portugal", "0sstabmain", folder));
        QCOMPARE(folder.ReadFile("language.ini").trimmed(), QByteArray("Portugal"));
    }

    // With the fixture built from false, every lookup yields the literal Unknow. The window title
    // is then only Unknow, with no " - " and no game part.
    void missingLanguageTableReadsUnknow() {
        ProgramFolderFixture folder(false);
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        QCOMPARE(window.Tabs()->tabText(2), QString("Unknow"));
        QCOMPARE(Action(&window, "M_about")->text(), QString("Unknow"));
        QCOMPARE(window.windowTitle(), QString("Unknow"));
    }

    void deferredStartRunsOnceAndTitleShowsNoGame() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        {
            // The state as left by a user who never chose a game.
            auto store = OpenStateStore(folder.Path());
            QVERIFY(store.has_value());
            SavedState state;
            state.window = WindowRow{0, 0};
            QVERIFY(WriteSavedState(*store, state).has_value());
        }
        MainWindow window(context);
        // The spy is attached only after construction and still sees the start, so Started is
        // emitted later from the event loop rather than inside the constructor.
        QSignalSpy starts(&window, &MainWindow::Started);
        QTRY_COMPARE(starts.count(), 1);
        // wait gives false when no signal arrives within 50 ms.
        QVERIFY(!starts.wait(50));  // no second start follows
        QCOMPARE(starts.count(), 1);
        // With no game the title is an empty name, the separator, then the English frmmain text.
        QCOMPARE(window.windowTitle(), " - " + Table("English", "frmmain", folder));
    }

    // The three ways to quit: the menu item, the toolbar action, and closing the window.
    void quitSavesTheStateOnceFromEveryPath_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "M_quit";
        QTest::newRow("toolbar") << "T_quit";
        QTest::newRow("close box") << "close";
    }
    void quitSavesTheStateOnceFromEveryPath() {
        QFETCH(QString, how);
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        // The saved tab tells whether, and when, the state was written.
        auto savedTab = [&]() -> int {
            auto store = OpenStateStore(folder.Path());
            if (!store) return -1;
            auto state = ReadSavedState(*store);
            return state && state->window ? state->window->tab : -1;
        };
        // The tab to be saved must differ from anything already stored, or a fresh save could not
        // be told apart from a leftover value.
        QVERIFY(savedTab() != 2);
        window.Tabs()->setCurrentIndex(2);
        window.show();
        QWidget other;  // stands for the analysis window left open
        // A second visible top-level window stays open through the quit, so the save and the hide
        // must come from the quit path itself.
        other.show();
        if (how == "close") window.close();
        else Action(&window, how.toLatin1().constData())->trigger();
        QCOMPARE(savedTab(), 2);
        QVERIFY(!window.isVisible());
        // After the quit the tab is changed and the window closed again; the stored tab must still
        // be 2.
        window.Tabs()->setCurrentIndex(4);
        window.close();
        QCOMPARE(savedTab(), 2);  // not saved a second time
    }

    void ctrlQIsTheQuitShortcut() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        // Pins the fixed shortcuts of quit, help, export and import; the print shortcut is checked
        // in the menu test.
        QCOMPARE(Action(&window, "M_quit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(Action(&window, "M_help")->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(Action(&window, "M_DaoChu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(Action(&window, "M_DaoRu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    }

    void menuItemsShowTabsAndPrintWithoutTicketsSaysSo() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        // Each menu item is paired with the page it must bring forward; a failed check names the
        // item.
        const std::pair<const char*, QWidget*> items[] = {
            {"M_duijiang", window.PrizeCheckPage()},  {"M_xuanhao", window.SmartPickPage()},
            {"M_tong", window.MediaPredictionPage()}, {"M_you", window.CombinationPage()},
            {"M_xuan", window.WheelPage()},
        };
        for (const auto& [item, page] : items) {
            Action(&window, item)->trigger();
            QVERIFY2(window.Tabs()->currentWidget() == page, item);
        }
        // An empty wheel list: nothing to print, and the player is told so instead of an
        // empty dialog.
        QCOMPARE(Action(&window, "M_print")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Print brings the wheel tab forward before it finds the list empty and reports that
        // instead.
        Action(&window, "M_print")->trigger();
        QCOMPARE(window.Tabs()->currentWidget(), window.WheelPage());
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages.front().text, context.localization.Text("msgprintnone"));
        QVERIFY(desktop.openedUrls.isEmpty());
    }

    void helpOpensTheManualOfTheCurrentLanguage() {
        ProgramFolderFixture folder;
        // A stored Portugal choice means help must open that language's own manual, help_pu.html.
        folder.WriteFile("language.ini", "Portugal\n");
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        Action(&window, "M_help")->trigger();
        QCOMPARE(desktop.openedUrls.size(), 1);
        QVERIFY(desktop.openedUrls.front().endsWith("/help_pu.html"));
        QVERIFY(prompts.messages.empty());

        // With the manual removed, the toolbar help shows one message whose text and title come
        // from the Portugal section. The opened-URL count stays at one, so nothing is opened for a
        // missing file.
        QFile::remove(folder.FilePath("help_pu.html"));
        Action(&window, "T_help")->trigger();
        QCOMPARE(desktop.openedUrls.size(), 1);
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages.front().text, Table("Portugal", "msghelpmissing", folder));
        QCOMPARE(prompts.messages.front().title, Table("Portugal", "message3", folder));
    }

    // An installed copy: texts and manual from the shipped folder, the user's choices and
    // saved state in a data folder that did not exist before the first start.
    void anInstalledCopyKeepsTheUsersStoresApartFromTheShippedFiles() {
        // The shipped folder holds the tables and manuals. The store path under a temporary home
        // is created only by PrepareStoreFolder.
        ProgramFolderFixture shipped;
        QTemporaryDir home;
        const std::filesystem::path store =
            std::filesystem::path(home.path().toStdString()) / "data" / "tesseron-lottery";
        QVERIFY(PrepareStoreFolder(store).has_value());
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        {
            // This AppContext takes the store folder first and the shipped folder second.
            AppContext context(store, shipped.Path(), prompts, desktop);
            MainWindow window(context);
            QCOMPARE(window.Tabs()->tabText(1), Table("English", "1sstabmain", shipped));
            Action(&window, "M_cn")->trigger();
            Action(&window, "M_help")->trigger();
            QCOMPARE(desktop.openedUrls.size(), 1);
            // The manual is opened from the shipped folder as a local-file URL, in the language
            // just chosen.
            QCOMPARE(desktop.openedUrls.front(), QUrl::fromLocalFile(shipped.FilePath("help_cn.html")).toString());
            window.Tabs()->setCurrentIndex(3);
            window.show();
            // The quit inside the block saves the state; leaving the block destroys the window and
            // the context before the files are checked.
            Action(&window, "M_quit")->trigger();
        }
        // Both the language choice and the state store end up in the data folder, and neither is
        // written beside the shipped files.
        QVERIFY(std::filesystem::exists(store / "language.ini"));
        QVERIFY(std::filesystem::exists(store / "inc" / "fangan.dll"));
        QVERIFY(!QFile::exists(shipped.FilePath("language.ini")));
        QVERIFY(!QFile::exists(shipped.FilePath("inc/fangan.dll")));

        // The next start finds the user's language again.
        AppContext again(store, shipped.Path(), prompts, desktop);
        MainWindow window(again);
        QVERIFY(Action(&window, "M_cn")->isChecked());
        QCOMPARE(window.Tabs()->tabText(1), Table("Chinese", "1sstabmain", shipped));
        // Neither start showed any message.
        QVERIFY(prompts.messages.empty());
    }

    void calculatorStartsBesideTheProgramOrReportsNone() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        // The calculator is looked for as calc in the program folder. When it is missing, nothing
        // is started and one msgcalcmissing message is shown.
        Action(&window, "T_cacle")->trigger();
        QVERIFY(desktop.startedPrograms.isEmpty());
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages.front().text, Table("English", "msgcalcmissing", folder));

        folder.WriteFile("calc", "#!/bin/sh\n");
        // Once calc exists with owner execute permission, the same action starts it by its full
        // path and shows no further message.
        QFile::setPermissions(folder.FilePath("calc"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Action(&window, "T_cacle")->trigger();
        QCOMPARE(desktop.startedPrograms, QStringList{folder.FilePath("calc")});
        QCOMPARE(prompts.messages.size(), std::size_t{1});
    }

    void mailOpensAMailLink() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        desktop.urlsOpen = false;  // no handler installed: nothing is reported
        AppContext context(folder.Path(), prompts, desktop);
        MainWindow window(context);
        // The link is still handed to the desktop once, even though the desktop reports the open
        // as failed.
        Action(&window, "M_email")->trigger();
        QCOMPARE(desktop.openedUrls.size(), 1);
        QVERIFY(desktop.openedUrls.front().startsWith("mailto:"));
        QVERIFY(prompts.messages.empty());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
