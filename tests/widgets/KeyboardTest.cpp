// The program by keyboard alone, in each language: Tab and Shift+Tab walk every control of each
// tab (and of the analysis window) once and come back, and the access keys of what is shown
// together never clash; the main commands of each tab have one.

#include "app/widgets/BackgroundWork.h"
#include "app/widgets/PlainCaption.h"
#include "combos/widgets/CombinationTab.h"
#include "dialogs/widgets/GameEditor.h"
#include "dialogs/widgets/GamePicker.h"
#include "gui/MainWindow.h"
#include "maintenance/widgets/UpdateDialog.h"
#include "print/widgets/PrintDialog.h"
#include "print/widgets/SheetPrintDialog.h"
#include "shared/widgets/CoverageJob.h"
#include "shared/widgets/CoverageWindow.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

QString Describe(const QWidget* widget) {
    if (widget == nullptr) return QStringLiteral("(nothing)");
    QString text = QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName();
    const QVariant index = widget->property("index");
    if (index.isValid()) text += QStringLiteral("(%1)").arg(index.toInt());
    if (!widget->accessibleName().isEmpty()) text += QStringLiteral(" \"%1\"").arg(widget->accessibleName());
    return text;
}

// Only the checked button of an exclusive group takes the focus by Tab (Qt's rule).
bool IsSkippedRadioButton(const QWidget* widget) {
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    if (radio == nullptr || radio->isChecked()) return false;
    if (radio->group() != nullptr) return radio->group()->checkedButton() != nullptr;
    if (!radio->autoExclusive() || radio->parentWidget() == nullptr) return false;
    for (const QRadioButton* sibling : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->autoExclusive() && sibling->isChecked()) return true;
    }
    return false;
}

// What Tab must reach: every shown, enabled control that takes the focus by Tab.
QList<QWidget*> TabStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || widget->focusProxy() != nullptr) continue;
        if ((widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || IsSkippedRadioButton(widget)) continue;
        stops.append(widget);
    }
    return stops;
}

QList<QWidget*> Walk(QWidget* start, Qt::Key key, int limit) {
    QList<QWidget*> visited{start};
    for (int step = 0; step < limit; ++step) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* now = QApplication::focusWidget();
        if (now == start) return visited;
        visited.append(now);
        if (now == nullptr || visited.count(now) > 1) break;
    }
    return visited;
}

QStringList Described(const QList<QWidget*>& widgets) {
    QStringList lines;
    for (const QWidget* widget : widgets) lines << Describe(widget);
    return lines;
}

// Walks the window's focus chain both ways from its first stop and checks what it visits.
void CheckFocusChain(QWidget* window, const QString& where) {
    // As after a click in each table: a table with a current cell must still let Tab go on.
    for (auto* view : window->findChildren<QAbstractItemView*>()) {
        if (view->model() != nullptr && view->model()->rowCount() > 0 && view->model()->columnCount() > 1)
            view->setCurrentIndex(view->model()->index(0, 0));
    }
    const QList<QWidget*> stops = TabStops(window);
    QVERIFY2(!stops.isEmpty(), qPrintable(where));
    QWidget* start = stops.front();
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    const int limit = static_cast<int>(stops.size()) + 5;
    const QList<QWidget*> forward = Walk(start, Qt::Key_Tab, limit);
    for (QWidget* visited : forward) {
        QVERIFY2(forward.count(visited) == 1,
                 qPrintable(where + ": Tab comes to " + Describe(visited) +
                            " twice before it returns; walk: " + Described(forward).join(" | ")));
        QVERIFY2(stops.contains(visited),
                 qPrintable(where + ": Tab stops on " + Describe(visited) + ", which is not a shown control"));
        // A stop the user cannot see: an empty widget or a plain container.
        QVERIFY2(!visited->size().isEmpty(), qPrintable(where + ": Tab stops on the empty " + Describe(visited)));
        QVERIFY2(QByteArray(visited->metaObject()->className()) != "QWidget",
                 qPrintable(where + ": Tab stops on the bare container " + Describe(visited)));
    }
    for (QWidget* stop : stops) {
        QVERIFY2(forward.contains(stop), qPrintable(where + ": Tab never reaches " + Describe(stop) +
                                                    "; walk: " + Described(forward).join(" | ")));
    }
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QList<QWidget*> backward = Walk(start, Qt::Key_Backtab, limit);
    // Backwards from the start: the start, then the forward walk from its end.
    QList<QWidget*> expected{start};
    for (qsizetype index = forward.size() - 1; index > 0; --index) expected.append(forward[index]);
    QVERIFY2(backward == expected, qPrintable(where + ": Shift+Tab walks " + Described(backward).join(" | ") +
                                              "\ninstead of " + Described(expected).join(" | ")));
}

int AccessKey(const QString& caption) { return QKeySequence::mnemonic(caption)[0].toCombined(); }

// The access keys a user can press in the window as it is shown: menu titles, tab captions,
// buttons and check boxes, and labels that hand the focus to a buddy.
QMap<int, QStringList> AccessKeys(QWidget* window) {
    QMap<int, QStringList> keys;
    auto add = [&keys](const QString& caption, const QString& owner) {
        if (const int key = AccessKey(caption); key != 0) keys[key] << owner + " \"" + caption + "\"";
    };
    if (auto* main = qobject_cast<QMainWindow*>(window); main != nullptr && main->menuWidget() != nullptr) {
        for (QAction* menu : main->menuBar()->actions()) add(menu->text(), menu->objectName());
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text(), Describe(button));
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy() != nullptr) {
            add(label->text(), Describe(label));
        }
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < bar->count(); ++tab) add(bar->tabText(tab), Describe(bar));
        }
    }
    return keys;
}

void CheckAccessKeys(QWidget* window, const QString& where, const QStringList& commands) {
    const QMap<int, QStringList> keys = AccessKeys(window);
    for (auto entry = keys.begin(); entry != keys.end(); ++entry) {
        QVERIFY2(entry.value().size() == 1, qPrintable(where + ": " + QKeySequence(entry.key()).toString() +
                                                       " belongs to " + entry.value().join(", ")));
    }
    for (const QString& name : commands) {
        const auto* button = window->findChild<QAbstractButton*>(name);
        QVERIFY2(button != nullptr && button->isVisibleTo(window), qPrintable(where + ": no shown " + name));
        QVERIFY2(AccessKey(button->text()) != 0,
                 qPrintable(where + ": " + name + " \"" + button->text() + "\" has no access key"));
    }
}

// Runs `check` with each page of each inner tab widget of `page` shown in turn.
void ForEachInnerPage(QWidget* page, const std::function<void(const QString&)>& check) {
    check(QString());
    for (QTabWidget* inner : page->findChildren<QTabWidget*>()) {
        const int shown = inner->currentIndex();
        for (int index = 0; index < inner->count(); ++index) {
            if (index == shown) continue;
            inner->setCurrentIndex(index);
            check(QStringLiteral(", %1 page %2").arg(inner->objectName()).arg(index));
        }
        inner->setCurrentIndex(shown);
    }
}

struct PageCommands {
    int page;
    QStringList commands;  // the buttons that must have an access key
};

const PageCommands kMainCommands[] = {
    {0, {"CmdZuhe", "CmdSave2", "CmdSongFilter", "CmdMakeWheel", "CmdRepairWheel", "CmdCoverageWheel"}},
    {1,
     {"CmdClrAll", "CmdRandom", "CmdGozhixuan", "CmdZuheAll", "Cmdguolv", "CmdSave1", "CmdShang1", "CmdXia1",
      "CmdBacktest", "CmdCoverageList"}},
    {2, {"CmdLoadYuce", "Cmdtiqu", "CmdInput", "CmdMozuhe", "CmdLoad", "CmdMostart", "CmdSave3"}},
    {3, {"CmdHotColdXuan", "CmdChuansong2", "CmdJixuan", "CmdSave4", "CmdZhineng", "CmdChuansong", "CmdShang2"}},
    {4, {"CmdLoadZhu", "CmdCheck", "CmdShang3", "CmdXia3", "CmdCoveragePrize"}},
};

const QStringList kAnalysisCommands = {"CmdAddDrawn", "CmdDelete", "CmdDeleteAll"};

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void everyTabIsWalkedByTabAndShiftTabAndItsAccessKeysAreUnique_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("English") << QByteArray("English\n");
        QTest::newRow("Chinese") << QByteArray("Chinese\n");
        QTest::newRow("Portugal") << QByteArray("Portugal\n");
    }
    void everyTabIsWalkedByTabAndShiftTabAndItsAccessKeysAreUnique() {
        QFETCH(QByteArray, language);
        ProgramFolderFixture folder;
        folder.WriteFile("language.ini", language);
        RunningProgram program(folder);
        QWidget* window = program.Window();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* tabs = program.Child<QTabWidget>("SSTab1");
        // Every filter condition ticked, so that its bound boxes take part in the walk.
        for (auto* condition : window->findChildren<QAbstractButton*>("Check3")) condition->setChecked(true);
        for (const PageCommands& page : kMainCommands) {
            tabs->setCurrentIndex(page.page);
            ForEachInnerPage(tabs->currentWidget(), [&](const QString& inner) {
                const QString where =
                    QString::fromLatin1(language.trimmed()) + ", tab " + QString::number(page.page) + inner;
                CheckFocusChain(window, where);
                CheckAccessKeys(window, where, page.commands);
            });
            if (QTest::currentTestFailed()) return;
        }

        program.Child<QAction>("T_lishi")->trigger();
        QWidget* analysis = window->findChild<QMainWindow*>("frmfenxi");
        QVERIFY(analysis != nullptr);
        analysis->showNormal();
        analysis->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(analysis));
        const QString where = QString::fromLatin1(language.trimmed()) + ", analysis window";
        CheckFocusChain(analysis, where);
        CheckAccessKeys(analysis, where, kAnalysisCommands);
    }

    // The windows opened beside the main one, as a user opens them from its tabs: each walked
    // by Tab and Shift+Tab, its access keys unique, and its main commands given one.
    void theSideWindowsAreWalkedByTabAndTheirAccessKeysAreUnique_data() {
        everyTabIsWalkedByTabAndShiftTabAndItsAccessKeysAreUnique_data();
    }
    void theSideWindowsAreWalkedByTabAndTheirAccessKeysAreUnique() {
        QFETCH(QByteArray, language);
        ProgramFolderFixture folder;
        folder.WriteFile("language.ini", language);
        RunningProgram program(folder);
        MainWindow& main = *program.windows.mainWindow;
        main.show();
        program.Child<QPushButton>("CmdMakeWheel")->click();
        program.Child<QPushButton>("CmdRepairWheel")->click();
        program.Child<QPushButton>("CmdBacktest")->click();
        CoverageJob job;
        job.tickets = std::make_shared<const std::vector<NumberMask>>(1, NumberMask{0b1111110});
        emit main.Combinations().CoverageRequested(job);
        QVERIFY(main.Coverage() != nullptr);
        main.Coverage()->Work().Wait();

        struct SideWindow {
            const char* name;
            QStringList commands;
        };
        const SideWindow sides[] = {
            {"frmmakewheel", {"CmdMakeStart", "CmdMakeStop", "CmdWheelSave", "CmdWheelPrint", "CmdWheelCoverage"}},
            {"frmrepairwheel", {"CmdRepairOpen", "CmdRepairTest", "CmdRepairRun", "CmdRepairStop"}},
            {"frmbacktest", {"CmdBacktestRun"}},
            {"frmcoverage", {"CmdCoverageCopy"}},
        };
        for (const SideWindow& side : sides) {
            QWidget* window = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isWindow() && top->objectName() == QLatin1String(side.name)) window = top;
            }
            const QString where = QString::fromLatin1(language.trimmed()) + ", " + side.name;
            QVERIFY2(window != nullptr, qPrintable(where + " did not open"));
            // The result's buttons too, which a finished search shows.
            for (QWidget* hidden : window->findChildren<QWidget*>()) {
                if (hidden->objectName().startsWith("CmdWheel")) hidden->setVisible(true);
            }
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            CheckFocusChain(window, where);
            CheckAccessKeys(window, where, side.commands);
            if (QTest::currentTestFailed()) return;
        }
    }

    // The dialogs, each as the program builds it in the language set: walked by Tab and
    // Shift+Tab, and no access key given twice.
    void theDialogsAreWalkedByTabAndTheirAccessKeysAreUnique_data() {
        everyTabIsWalkedByTabAndShiftTabAndItsAccessKeysAreUnique_data();
    }
    void theDialogsAreWalkedByTabAndTheirAccessKeysAreUnique() {
        QFETCH(QByteArray, language);
        ProgramFolderFixture folder;
        folder.WriteFile("language.ini", language);
        RunningProgram program(folder);
        AppContext& context = program.context;
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.push_back(std::make_unique<GamePicker>(context, [] {}));
        dialogs.push_back(std::make_unique<GameEditor>(context, GameEditor::Kind::NewGame, nullptr, 0, nullptr));
        dialogs.push_back(std::make_unique<UpdateDialog>(context, nullptr));
        dialogs.push_back(std::make_unique<PrintDialog>(context, PrintDocument{}, nullptr));
        dialogs.push_back(std::make_unique<SheetPrintDialog>(context, PrintTable{}, nullptr));
        for (const auto& dialog : dialogs) {
            const QString where = QString::fromLatin1(language.trimmed()) + ", " + dialog->metaObject()->className();
            dialog->show();
            dialog->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(dialog.get()), qPrintable(where));
            CheckFocusChain(dialog.get(), where);
            CheckAccessKeys(dialog.get(), where, {});
            if (QTest::currentTestFailed()) return;
            dialog->hide();
        }
    }

    // Typing in a digits-only box still lets Tab, Return and access keys through.
    void digitsOnlyBoxesPassTabOnAndTakeOnlyDigits() {
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        QWidget* window = program.Window();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        program.Child<QTabWidget>("SSTab1")->setCurrentIndex(1);
        auto* count = program.Child<QLineEdit>("Text8");  // the pad's random count
        count->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), count);
        count->clear();
        QTest::keyClicks(count, "4x,2");
        QCOMPARE(count->text(), QString("42"));
        QTest::keyClick(count, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != count, "Tab stayed in the count box");
        // A bound box that holds all the digits it may take still lets Tab go.
        auto* condition = program.ChildAt<QAbstractButton>("Check3", 0);
        condition->setChecked(true);
        auto* bound = program.ChildAt<QLineEdit>("TxtGuolv", 0);
        bound->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), bound);
        bound->clear();
        QTest::keyClicks(bound, "1234");
        QCOMPARE(bound->text(), QString("123"));
        QTest::keyClick(bound, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != bound, "Tab stayed in the full bound box");
    }

    void captionsReusedAsTextLoseTheirAccessKeyMark() {
        // The shown caption of a command keeps its mark only on the button.
        QCOMPARE(PlainCaption(QStringLiteral("智能選號(&I)")), QStringLiteral("智能選號"));
        QCOMPARE(PlainCaption(QStringLiteral("Sav&e && Go")), QStringLiteral("Save & Go"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
