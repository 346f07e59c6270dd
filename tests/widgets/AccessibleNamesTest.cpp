// What a screen reader hears: every reachable control of the dialogs and panels has a name in
// the current language, arrays are numbered, and bound boxes say which condition they bound.

#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/Translation.h"
#include "combos/widgets/BonusBoxes.h"
#include "combos/widgets/FilterPanel.h"
#include "combos/widgets/NumberPad.h"
#include "combos/widgets/WheelMakerDialog.h"
#include "combos/widgets/WheelRepairDialog.h"
#include "combos/widgets/WheelTab.h"
#include "dialogs/widgets/GameEditor.h"
#include "dialogs/widgets/GamePicker.h"

#include "AccessibleNameCheck.h"
#include "ProgramFolderFixture.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// Members are built in declaration order, so the folder, prompts and desktop exist before the
// AppContext that the initializer builds over them. Text looks a key up in whatever language the
// context currently has.
struct Run {
    Run() : context(folder.Path(), prompts, desktop) {}
    QString Text(const char* key) const { return context.localization.Text(key); }
    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    AppContext context;
};

// The panels of the main window, each in a window of its own, translated as the main window is.
std::unique_ptr<QWidget> Panels(AppContext& context) {
    // The four panels go into one plain window, so a single UnnamedControls call or one ControlAt
    // lookup covers all of them.
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new NumberPad(context, window.get()));
    auto* bonus = new BonusBoxes(window.get());
    bonus->FitToGame(6);
    layout->addWidget(bonus);
    layout->addWidget(new WheelTab(context, window.get()));
    auto* filter = new FilterPanel(window.get());
    layout->addWidget(filter);
    // The page captions are the main window's to set, before the names are worked out.
    for (int page = 0; page < filter->count(); ++page)
        filter->setTabText(page, context.localization.Text("sstabtiaojian"));
    // Translation runs last, after every panel is placed and the filter's page captions are set.
    // Names worked out from captions then see the final text.
    TranslateWindow(window.get(), context.localization);
    return window;
}

}  // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    // Each language gets a fresh Run, and its language is set before any window is built. Each of
    // the six windows is therefore built in that language, and every focusable control in them
    // must have a non-empty spoken name.
    void everyReachableControlHasANameInEveryLanguage() {
        for (const char* language : {"English", "Chinese", "Portugal"}) {
            Run run;
            run.context.localization.SetCurrentLanguage(language);
            std::vector<std::unique_ptr<QWidget>> windows;
            // The picker's callback is empty: building the window is enough for the names to be
            // checked.
            windows.push_back(std::make_unique<GamePicker>(run.context, [] {}));
            windows.push_back(
                std::make_unique<GameEditor>(run.context, GameEditor::Kind::NewGame, nullptr, 0, nullptr));
            windows.push_back(
                std::make_unique<GameEditor>(run.context, GameEditor::Kind::ExistingGame, nullptr, 0, nullptr));
            windows.push_back(Panels(run.context));
            windows.push_back(std::make_unique<WheelMakerDialog>(run.context, std::vector<int>{1, 2, 3}, nullptr));
            windows.push_back(std::make_unique<WheelRepairDialog>(run.context,
                                                                  std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}},
                                                                  nullptr));
            // The total of focusable controls across the six windows guards against a vacuous
            // pass: if fewer controls were found, the empty unnamed lists would prove little.
            int reachable = 0;
            for (const auto& window : windows) {
                reachable += static_cast<int>(FocusableControls(window.get()).size());
                const QStringList unnamed = UnnamedControls(window.get());
                QVERIFY2(unnamed.isEmpty(),
                         qPrintable(
                             QStringLiteral("%1 in %2: %3").arg(window->objectName(), language, unnamed.join(", "))));
            }
            // The floor is below the sum of the per-panel counts in the trailing comment, so it
            // fails only if whole groups of controls stop being found.
            QVERIFY(reachable > 220);  // 64 on the pad, 46 on the wheel tab, 105 on the filter panel...
        }
    }

    // Names come from three sources. Text3 takes its label's text, simplified. The picker's grid
    // and combo take a key. Array elements take a key plus their position counted from 1, so Txtsh
    // index 6 becomes "Number 7".
    void namesComeFromLabelsKeysAndArrays() {
        Run run;
        GameEditor editor(run.context, GameEditor::Kind::NewGame, nullptr, 0, nullptr);
        QCOMPARE(editor.findChild<QLineEdit*>("Text3")->accessibleName(), run.Text("Labmatch1").simplified());

        GamePicker picker(run.context, [] {});
        QCOMPARE(picker.findChild<QTableWidget*>("MSFlexGrid")->accessibleName(), run.Text("acc_gamegrid"));
        QCOMPARE(picker.findChild<QComboBox*>("Combo1")->accessibleName(), run.Text("acc_country"));

        const auto panels = Panels(run.context);
        QCOMPARE(ControlAt<QLineEdit>(panels.get(), "Txtsh", 6)->accessibleName(), run.Text("acc_number") + " 7");
        // Comparing against a literal pins the wording: a fresh Run's language must render
        // acc_number as "Number".
        QCOMPARE(ControlAt<QLineEdit>(panels.get(), "Txtsh", 6)->accessibleName(), QString("Number 7"));
        // Check boxes are numbered from 1 like the boxes, so index 44 is "Number 45".
        QCOMPARE(ControlAt<QCheckBox>(panels.get(), "Check1", 44)->accessibleName(), QString("Number 45"));
        QCOMPARE(ControlAt<QLineEdit>(panels.get(), "Text3", 1)->accessibleName(), run.Text("acc_bonus") + " 2");
        const QString sum = panels->findChild<QLabel*>("LabHe")->text().simplified();
        QVERIFY(!sum.isEmpty());
        // The Check3 box is named by the sum caption's text. Each TxtGuolv box adds which bound it
        // is, after a comma: index 0 is sum + ", " + acc_lower and index 1 is sum + ", " +
        // acc_upper.
        QCOMPARE(ControlAt<QCheckBox>(panels.get(), "Check3", 0)->accessibleName(), sum);
        QCOMPARE(ControlAt<QLineEdit>(panels.get(), "TxtGuolv", 0)->accessibleName(),
                 sum + ", " + run.Text("acc_lower"));
        QCOMPARE(ControlAt<QLineEdit>(panels.get(), "TxtGuolv", 1)->accessibleName(),
                 sum + ", " + run.Text("acc_upper"));
        QCOMPARE(panels->findChild<QListWidget*>("List1")->accessibleName(), run.Text("acc_wheeltickets"));

        // A tab widget reports its selected tab, and follows the selection.
        auto* filter = panels->findChild<FilterPanel*>();
        // Renaming tab 1 and then selecting it shows that both the tab bar's name and the widget's
        // name track the current tab's caption.
        filter->setTabText(1, QStringLiteral("Rows"));
        filter->setCurrentIndex(1);
        QCOMPARE(filter->tabBar()->accessibleName(), QString("Rows"));
        QCOMPARE(filter->accessibleName(), QString("Rows"));
    }

    // The whole main window as the program builds it, every tab and the analysis window
    // included, after each language switch from its menu: every control named, and no name
    // given to two controls of one tab page or of the analysis window.
    void theWholeProgramNamesEveryReachableControlOnce() {
        // The program is built as it runs for a user. T_lishi opens the analysis window, which is
        // then found among the top-level widgets by its object name frmfenxi.
        ProgramFolderFixture folder;
        RunningProgram program(folder);
        program.Window()->findChild<QAction*>("T_lishi")->trigger();
        QWidget* analysis = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("frmfenxi")) analysis = top;
        }
        QVERIFY(analysis != nullptr);
        // The three menu switches run one after another on the same program. The later checks
        // therefore cover names recomputed after a previous switch, not only names from a first
        // build.
        for (const char* item : {"M_en", "M_cn", "M_pu"}) {
            program.Window()->findChild<QAction*>(item)->trigger();
            for (QWidget* window : {program.Window(), analysis}) {
                // More than 20 focusable controls per window keeps the unnamed and repeated checks
                // from passing on a window that failed to build.
                QVERIFY(FocusableControls(window).size() > 20);
                const QStringList unnamed = UnnamedControls(window);
                QVERIFY2(unnamed.isEmpty(),
                         qPrintable(
                             QStringLiteral("%1 after %2: %3").arg(window->objectName(), item, unnamed.join(", "))));
                const QStringList repeated = RepeatedNames(window);
                QVERIFY2(repeated.isEmpty(), qPrintable(QStringLiteral("names repeated in %1 after %2: %3")
                                                            .arg(window->objectName(), item, repeated.join("; "))));
            }
        }
    }

    // The box starts as "Number 1". After the switch and a retranslation it must equal the
    // Portuguese acc_number plus " 1" and differ from the English text. This shows names are
    // recomputed, not kept from construction.
    void namesFollowALanguageSwitch() {
        Run run;
        const auto panels = Panels(run.context);
        QLineEdit* box = ControlAt<QLineEdit>(panels.get(), "Txtsh", 0);
        QCOMPARE(box->accessibleName(), QString("Number 1"));
        run.context.localization.SetCurrentLanguage("Portugal");
        TranslateWindow(panels.get(), run.context.localization);
        QCOMPARE(box->accessibleName(), run.Text("acc_number") + " 1");
        QVERIFY(box->accessibleName() != QLatin1String("Number 1"));
    }
};

// QTEST_MAIN provides main: it creates the application and runs each private slot in declaration
// order.
QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
