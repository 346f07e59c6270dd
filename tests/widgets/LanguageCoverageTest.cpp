// No control of any window may lack its caption in any language, and every fixed key the
// program looks up must be in every section of the shipped table.

#include "analysis/widgets/AnalysisWindow.h"
#include "app/core/LanguageTable.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/Translation.h"
#include "combos/widgets/BacktestWindow.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/WheelMakerDialog.h"
#include "combos/widgets/WheelRepairDialog.h"
#include "dialogs/widgets/GameEditor.h"
#include "dialogs/widgets/GamePicker.h"
#include "gui/MainWindow.h"
#include "gui/ProgramStart.h"
#include "maintenance/widgets/UpdateDialog.h"
#include "print/widgets/PrintDialog.h"
#include "print/widgets/PrintPreview.h"
#include "print/widgets/SheetPrintDialog.h"
#include "shared/widgets/CoverageWindow.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace tesseron;
using namespace tesseron::testing;

namespace {
// The three sections both tests check: each control name and each listed key must be found in
// every one of them.
const char* const kSections[] = {"English", "Chinese", "Portugal"};

// Every window whose controls take captions from the table.
std::vector<std::unique_ptr<QWidget>> AllTranslatedWindows(AppContext& context, ProgramWindows& program) {
    std::vector<std::unique_ptr<QWidget>> windows;
    // Take the filter panel before the main window is moved into the list, since
    // program.mainWindow is empty after the move. The moved object lives on in the vector, so the
    // reference stays valid while the vector does, which BacktestWindow needs.
    FilterPanel& filter = program.mainWindow->Combinations().Filter();
    windows.push_back(std::move(program.mainWindow));
    windows.push_back(std::make_unique<GamePicker>(context, [] {}));
    windows.push_back(std::make_unique<GameEditor>(context, GameEditor::Kind::NewGame, nullptr, 0, nullptr));
    windows.push_back(std::make_unique<GameEditor>(context, GameEditor::Kind::ExistingGame, nullptr, 0, nullptr));
    windows.push_back(std::make_unique<AnalysisWindow>(context));
    windows.push_back(std::make_unique<UpdateDialog>(context, nullptr));
    // These dialogs are built from empty data, as only their controls' names are read.
    windows.push_back(std::make_unique<WheelMakerDialog>(context, std::vector<int>{}, nullptr));
    windows.push_back(std::make_unique<WheelRepairDialog>(context, std::vector<std::vector<int>>{}, nullptr));
    windows.push_back(std::make_unique<PrintDialog>(context, PrintDocument{}, nullptr));
    windows.push_back(std::make_unique<SheetPrintDialog>(context, PrintTable{}, nullptr));
    windows.push_back(std::make_unique<PrintPreview>(
        context, [](QPagedPaintDevice&, const std::atomic<bool>*, const PaintProgress&) { return true; }, nullptr));
    windows.push_back(std::make_unique<BacktestWindow>(context, filter, nullptr));
    windows.push_back(std::make_unique<CoverageWindow>(context, nullptr));
    return windows;
}
}  // namespace

class LanguageCoverageTest : public QObject {
    Q_OBJECT
private slots:
    void everyTranslatableControlHasItsKeyInEverySection() {
        ProgramFolderFixture folder;
        ScriptedPrompts prompts;
        RecordingDesktop desktop;
        AppContext context(folder.Path(), prompts, desktop);
        // The main window built here is handed over to AllTranslatedWindows, which takes ownership
        // of it.
        ProgramWindows program = BuildMainWindow(context);
        const LanguageTable& table = context.localization.Table();
        // Checked first so that a missing table fails here once, rather than showing up as every
        // key missing.
        QVERIFY(table.Exists());
        QStringList missing;
        int controls = 0;
        // The returned vector is a temporary that lives until the loop ends, so every window stays
        // alive while its names are read.
        for (const auto& window : AllTranslatedWindows(context, program)) {
            for (const QString& name : TranslatableNames(window.get())) {
                ++controls;
                for (const char* section : kSections) {
                    if (!table.HasKey(section, name.toStdString())) {
                        // Each entry names the window, the control and the section, for example
                        // "window/control [Chinese]".
                        missing << QStringLiteral("%1/%2 [%3]").arg(window->objectName(), name, section);
                    }
                }
            }
        }
        // The floor catches the case where no names are found at all, which would otherwise pass
        // with an empty missing list.
        QVERIFY(controls > 20);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void everyListedKeyIsInEverySectionWithText() {
        QFile list(ShippedResources() + "/language-keys.txt");
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        // The fixture is a temporary that is destroyed after this statement, while the loaded
        // table is kept as a value.
        const LanguageTable table = LanguageTable::Load(ProgramFolderFixture().Path());
        QStringList missing;
        int keys = 0;
        while (!list.atEnd()) {
            // trimmed() drops the newline that readLine keeps and any indentation, so an indented
            // '#' still marks a comment.
            const QString key = QString::fromUtf8(list.readLine()).trimmed();
            if (key.isEmpty() || key.startsWith('#')) continue;
            ++keys;
            for (const char* section : kSections) {
                const std::string text = table.LookupText(section, key.toStdString());
                // A key that is present but has empty text counts as missing, as an absent key
                // does.
                if (!table.HasKey(section, key.toStdString()) || text.empty()) {
                    missing << QStringLiteral("%1 [%2]").arg(key, section);
                }
            }
        }
        // The floor fails a list file that is empty or cut short, which would otherwise pass with
        // nothing to check.
        QVERIFY(keys > 100);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

QTEST_MAIN(LanguageCoverageTest)
#include "LanguageCoverageTest.moc"
