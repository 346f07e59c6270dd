// The main window's layout in each language: at its minimum size no control is cut off or
// overlaps its neighbour, the filter pages' captions show whole, and a language switch
// never resizes the window.

#include "analysis/widgets/AnalysisChart.h"
#include "analysis/widgets/AnalysisWindow.h"
#include "analysis/widgets/StatisticsTableModel.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/PlainCaption.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/FilterPanel.h"
#include "gui/MainWindow.h"
#include "shared/widgets/DrawingPanels.h"
#include "smart/widgets/SmartPickTab.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

struct Language {
    const char* item;
    const char* name;
};
constexpr Language kLanguages[] = {{"M_en", "English"}, {"M_cn", "Chinese"}, {"M_pu", "Portugal"}};

void SwitchTo(QWidget* window, const char* item) { window->findChild<QAction*>(item)->trigger(); }

void Settle(QWidget* window) {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->layout()->activate();
}

QString Describe(const QWidget* control) {
    const QVariant index = control->property("index");
    const QRect at = control->geometry();
    return QStringLiteral("%1%2 at %3,%4 %5x%6 in %7x%8")
        .arg(control->objectName(), index.isValid() ? "(" + index.toString() + ")" : QString())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height())
        .arg(control->parentWidget()->width())
        .arg(control->parentWidget()->height());
}

// Named controls shown on `page` (the tab's own controls; Qt's inner parts are unnamed or
// "qt_"): each must lie inside its parent and be large enough for its caption.
QStringList CutOffControls(QWidget* page) {
    QStringList cut;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !control->isVisibleTo(page)) continue;
        if (!control->parentWidget()->rect().contains(control->geometry())) {
            cut << "outside: " + Describe(control);
            continue;
        }
        const auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && !label->text().isEmpty()) {
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width() + 1;
            if (!fits) cut << "caption cut: " + Describe(control) + " \"" + label->text() + "\"";
        }
        if (qobject_cast<QAbstractButton*>(control) != nullptr &&
            control->width() < control->minimumSizeHint().width()) {
            cut << "caption cut: " + Describe(control);
        }
    }
    return cut;
}

// Controls of one filter page that touch: side by side in one row they keep a gap.
QStringList TouchingControls(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->objectName().isEmpty() && control->isVisibleTo(page)) controls << control;
    }
    QStringList touching;
    for (int a = 0; a < controls.size(); ++a) {
        for (int b = a + 1; b < controls.size(); ++b) {
            QRect first = controls[a]->geometry();
            QRect second = controls[b]->geometry();
            if (auto* label = qobject_cast<QLabel*>(controls[a])) {
                // A label's text, not its box, is what must keep clear of its neighbours.
                first = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                            label->sizeHint().boundedTo(first.size()), first);
            }
            if (auto* label = qobject_cast<QLabel*>(controls[b])) {
                second = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                             label->sizeHint().boundedTo(second.size()), second);
            }
            const bool sameRow = first.top() <= second.bottom() && second.top() <= first.bottom();
            if (sameRow && first.adjusted(-2, 0, 2, 0).intersects(second)) {
                touching << Describe(controls[a]) + " / " + Describe(controls[b]);
            }
        }
    }
    return touching;
}

}  // namespace

class MainWindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Shrunk to its minimum, which fits a small screen, the window still shows every control
    // of every tab (each filter page in turn) in every language.
    void atTheMinimumSizeNoControlIsCutOff() {
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        QWidget* window = program.Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto& main = *program.windows.mainWindow;
        QStringList faults;
        for (const Language& language : kLanguages) {
            SwitchTo(window, language.item);
            window->resize(window->minimumSize());
            Settle(window);
            // It fits a 1024 x 768 screen with room for a taskbar.
            QVERIFY2(window->minimumWidth() > 300 && window->minimumHeight() > 300 && window->minimumWidth() <= 1024 &&
                         window->minimumHeight() <= 720,
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(language.name)
                                    .arg(window->minimumWidth())
                                    .arg(window->minimumHeight())));
            for (int tab = 0; tab < main.Tabs()->count(); ++tab) {
                main.Tabs()->setCurrentIndex(tab);
                FilterPanel& filter = main.Combinations().Filter();
                for (int page = 0; page < (tab == 1 ? filter.count() : 1); ++page) {
                    filter.setCurrentIndex(page);
                    Settle(window);
                    for (const QString& fault : CutOffControls(main.Tabs()->widget(tab))) {
                        faults << QStringLiteral("%1, tab %2, page %3: %4")
                                      .arg(language.name)
                                      .arg(tab)
                                      .arg(page)
                                      .arg(fault);
                    }
                    // Another tab may need a larger window: the tab at its own least size too.
                    QWidget* ownPage = main.Tabs()->widget(tab);
                    const QSize shown = ownPage->size();
                    ownPage->resize(ownPage->minimumSizeHint());
                    for (const QString& fault : CutOffControls(ownPage)) {
                        faults << QStringLiteral("%1, tab %2 at its least size, page %3: %4")
                                      .arg(language.name)
                                      .arg(tab)
                                      .arg(page)
                                      .arg(fault);
                    }
                    ownPage->resize(shown);
                    if (tab == 1) {
                        for (const QString& fault : TouchingControls(filter.widget(page))) {
                            faults << QStringLiteral("%1, filter page %2 touching: %3")
                                          .arg(language.name)
                                          .arg(page)
                                          .arg(fault);
                        }
                    }
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The three filter pages' captions fit their tabs whole, in every language, at the
    // window's minimum size.
    void filterPageCaptionsShowWhole() {
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        QWidget* window = program.Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto& main = *program.windows.mainWindow;
        main.Tabs()->setCurrentIndex(1);
        FilterPanel& filter = main.Combinations().Filter();
        for (const Language& language : kLanguages) {
            SwitchTo(window, language.item);
            window->resize(window->minimumSize());
            Settle(window);
            const QString caption =
                QString::fromStdString(program.context.localization.Table().LookupText(language.name, "sstabtiaojian"));
            QTabBar* bar = filter.tabBar();
            QSet<QString> distinct;
            for (int page = 0; page < filter.count(); ++page) {
                const QString text = filter.tabText(page);
                QVERIFY2(text.startsWith(caption), qPrintable(text));
                distinct.insert(text);
                const int needed = bar->fontMetrics().horizontalAdvance(text);
                QVERIFY2(bar->tabRect(page).width() >= needed && bar->rect().contains(bar->tabRect(page)),
                         qPrintable(QStringLiteral("%1: \"%2\" needs %3, has %4")
                                        .arg(language.name, text)
                                        .arg(needed)
                                        .arg(bar->tabRect(page).width())));
            }
            QCOMPARE(distinct.size(), filter.count());  // the pages can be told apart
        }
    }

    // The bonus frame shows only for games with bonus numbers, and then with their boxes.
    void theBonusFrameShowsOnlyForGamesWithBonusNumbers() {
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        program.Window()->show();
        auto& main = *program.windows.mainWindow;
        main.Tabs()->setCurrentIndex(1);
        auto* frame = program.Child<QWidget>("FramPowerball");
        for (int powerball : {0, 2, 0}) {
            program.context.currentGame.powerball = static_cast<std::int16_t>(powerball);
            main.FitTabsToGame();
            QCOMPARE(frame->isVisible(), powerball > 0);
            for (int box = 0; box < 6; ++box)
                QCOMPARE(program.ChildAt<QWidget>("Text3", box)->isVisible(), box < powerball);
        }
    }

    // Everything open follows a language switch: the analysis window's title, toolbar, table
    // headings and chart, the list tabs' page counts and the intelligent pick's text; and the
    // analysis window's captions show whole in each language, as the main window's do.
    void everythingOpenFollowsALanguageSwitch() {
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        QWidget* window = program.Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto& main = *program.windows.mainWindow;
        program.Child<QAction>("T_lishi")->trigger();
        auto* analysis = window->findChild<AnalysisWindow*>("frmfenxi");
        QVERIFY(analysis != nullptr);
        analysis->setWindowState(Qt::WindowNoState);
        QVERIFY(QTest::qWaitForWindowExposed(analysis));
        analysis->findChild<QAction*>("fenbu")->trigger();
        analysis->findChild<QAction*>("ChartDisp")->trigger();
        analysis->findChild<QPushButton*>("CmdHotCold")->click();
        main.SmartPick().IntelligentPick();
        const LanguageTable& table = program.context.localization.Table();
        QStringList faults;
        for (const Language& language : {kLanguages[2], kLanguages[1], kLanguages[0]}) {
            SwitchTo(window, language.item);
            const auto text = [&](const char* key) {
                return QString::fromStdString(table.LookupText(language.name, key));
            };
            const auto expect = [&](const QString& shown, const QString& wanted, const char* what) {
                if (shown != wanted)
                    faults << QStringLiteral("%1 %2: \"%3\", not \"%4\"").arg(language.name, what, shown, wanted);
            };
            expect(analysis->windowTitle(), text("msgToolbar1"), "title");
            expect(analysis->findChild<QAction*>("fenxi")->text(), text("msgToolbar1"), "toolbar");
            expect(analysis->findChild<QAction*>("daochu")->text(), text("msgToolbar5"), "toolbar");
            expect(analysis->TableModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                   text("mestable20"), "first heading");
            expect(analysis->Chart()->Title(), PlainCaption(text("cmdhotcold")), "chart title");
            // Dates in the interface language's form whatever the system's (the test runs in
            // an English or C locale): 45443 is 31 May 2024.
            if (language.name == std::string("Portugal")) expect(LabelText("45443"), "31/05/2024", "date");
            if (language.name == std::string("Chinese")) expect(LabelText("45443"), "2024/5/31", "date");
            expect(program.Child<QLabel>("Lab0ye2")->text(), "0 " + text("message24"), "media tab's pages");
            const QString pick = program.Child<QPlainTextEdit>("Text16")->toPlainText();
            if (!pick.contains(text("message26"))) faults << QStringLiteral("%1 pick: %2").arg(language.name, pick);

            // The entry row at the window's least size: every caption whole.
            analysis->resize(analysis->minimumSizeHint());
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
            analysis->layout()->activate();
            for (const QString& fault : CutOffControls(analysis->centralWidget()))
                faults << QStringLiteral("%1 analysis: %2").arg(language.name, fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Switching languages, in any order, leaves the window's size as it was.
    void aLanguageSwitchKeepsTheWindowSize() {
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        QWidget* window = program.Window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Settle(window);
        const QSize opened = window->size();
        for (const char* item : {"M_pu", "M_cn", "M_en", "M_pu"}) {
            SwitchTo(window, item);
            Settle(window);
            QCOMPARE(window->size(), opened);
        }
    }
};

QTEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
