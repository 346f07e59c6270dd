/*
 * Builds and runs the program's main window: the menus, the icon toolbar, the tab widget with five
 * pages, two status-bar panels and a single-shot start timer. The constructor applies the saved
 * language before the tabs are built, registers the window, translates every form, sets the main
 * captions and fixes a minimum size that fits all three languages. Ten milliseconds after the
 * timer starts, DeferredStart restores the saved state and emits Started. Most menu items and
 * toolbar buttons only emit a signal for other code to answer. SwitchLanguage retranslates every
 * open window and stores the choice, and closeEvent keeps the state once and ends the program.
 */
#include "gui/MainWindow.h"

#include "app/widgets/AccessibleNames.h"

#include "app/core/LanguageChoice.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/Placement.h"
#include "app/widgets/QtTranslations.h"
#include "app/widgets/Translation.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/WheelTab.h"
#include "shared/widgets/DrawingPanels.h"
#include "smart/widgets/MediaPredictionTab.h"
#include "smart/widgets/PrizeCheckTab.h"
#include "smart/widgets/SmartPickTab.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <array>

namespace tesseron {

namespace {
// These give the window's starting size in twips, which ResizeInTwips converts.
constexpr int kMainWidthTwips = 10575;
constexpr int kMainHeightTwips = 7950;

}  // namespace

// drawDatabase_ is built in the initializer list, so the connection exists before any tab that
// takes it is created.
MainWindow::MainWindow(AppContext& context) : context_(context), drawDatabase_(context, this) {
    setObjectName("frmmain");
    setWindowIcon(ProgramIcon());
    // The menus come first because CheckLanguageItem, further down, marks the language items they
    // create.
    BuildMenus();
    BuildToolbar();
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    setCentralWidget(tabs_);
    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName("StatusBar1Panel1");
    statusPanel_->setProperty("keepsOwnText", true);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(statusPanel_, 1);
    workReport_ = new QLabel(this);
    workReport_->setObjectName("StatusBar1Panel2");
    workReport_->setProperty("keepsOwnText", true);
    // A long report (a file's path) is cut rather than widening the window.
    workReport_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addPermanentWidget(workReport_, 1);

    startTimer_ = new QTimer(this);
    startTimer_->setObjectName("Timer1");
    startTimer_->setSingleShot(true);
    // The timer is single-shot at 10 ms and started as the constructor's last step, so the saved
    // state is restored only once the window is fully built and the event loop runs.
    startTimer_->setInterval(10);
    connect(startTimer_, &QTimer::timeout, this, &MainWindow::DeferredStart);

    // The load handler.
    ResizeInTwips(this, kMainWidthTwips, kMainHeightTwips);
    PlaceWindow(this);
    // The stored choice is normalized once, and the same value then goes to the language table,
    // Qt's translations, the locale and the menu marks.
    const std::string language = NormalizedLanguage(LoadLanguageChoice(context_.programFolder));
    context_.localization.SetCurrentLanguage(language);
    InstallQtTranslations(language);
    UseInterfaceLocale(language);
    CheckLanguageItem(language);
    // The tabs fill their lists in the language just chosen.
    BuildTabs();
    WireTabs();
    // The window joins context_.windows before TranslateAllForms, so it is translated with the
    // other forms and later receives SwitchLanguage's LanguageChange event.
    context_.windows.Add(this);
    TranslateAllForms(context_.windows, context_.localization);
    ApplyMainCaptions();
    // This must follow BuildTabs and ApplyMainCaptions, since it measures the filled-in layout
    // while cycling through the other languages and back.
    FitMinimumSizeToEveryLanguage();
    startTimer_->start();
}

void MainWindow::FitMinimumSizeToEveryLanguage() {
    Localization& localization = context_.localization;
    const std::string chosen = localization.CurrentLanguage();
    // Returns the minimum size hint after forcing every layout in the window to recompute.
    auto layoutMinimum = [this] {
        // Captions changed on pages that are not shown do not reach the window's layout on
        // their own before the next event loop turn.
        for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
        layout()->invalidate();
        return minimumSizeHint();
    };
    QSize least = layoutMinimum();
    // expandedTo keeps the larger width and the larger height separately: English needing 800x600
    // and Chinese 760x640 gives 800x640.
    for (const std::string_view language : {kEnglish, kChinese, kPortugal}) {
        if (language == chosen) continue;
        localization.SetCurrentLanguage(std::string(language));
        TranslateWindow(this, localization);
        ApplyMainCaptions();
        least = least.expandedTo(layoutMinimum());
    }
    // The chosen language is restored and reapplied, so the captions shown match the table's
    // current language again.
    localization.SetCurrentLanguage(chosen);
    TranslateWindow(this, localization);
    ApplyMainCaptions();
    // The least size any language needs, so that a switch never has to widen the window.
    const QSize before = size();
    setMinimumSize(least);  // grows the window where it was smaller
    // The window is placed again only if setting the minimum actually made it grow.
    if (size() != before) PlaceWindow(this);
}

MainWindow::~MainWindow() {
    // The tabs and the drawing panels use the drawing connection, a member: they go first.
    delete tabs_;
    delete panels_;
}

void MainWindow::BuildMenus() {
    auto addMenu = [this](const char* name) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(name));
        menu->setObjectName(name);
        return menu;
    };
    // `handler` may be any callable, and with `this` as the context object the connection ends
    // when the window is destroyed. An item's text starts out as its key.
    auto addItem = [this](QMenu* menu, const char* name, const QKeySequence& shortcut, auto handler) {
        QAction* action = menu->addAction(QString::fromLatin1(name));
        action->setObjectName(name);
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* files = addMenu("M_files");
    // The tabs exist only after the menus: each item looks its page up when chosen.
    const std::pair<const char*, QWidget* (MainWindow::*)() const> tabItems[] = {
        {"M_xuan", &MainWindow::WheelPage},           {"M_you", &MainWindow::CombinationPage},
        {"M_tong", &MainWindow::MediaPredictionPage}, {"M_xuanhao", &MainWindow::SmartPickPage},
        {"M_duijiang", &MainWindow::PrizeCheckPage},
    };
    for (const auto& [item, page] : tabItems) {
        // The member pointer is called on each click, so the item reaches whatever page exists at
        // that moment.
        addItem(files, item, QKeySequence(), [this, page] { tabs_->setCurrentWidget((this->*page)()); });
    }
    addItem(files, "M_print", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintTickets(); });
    files->addSeparator();
    addItem(files, "M_quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Quit(); });

    QMenu* games = addMenu("M_leixing");
    // Kept in gamePickerItem_, as the T_xuan button is in gamePickerButton_, so the class can
    // reach both entries to the game picker.
    gamePickerItem_ = addItem(games, "M_setGame", QKeySequence(), [this] { emit GamePickerRequested(); });

    QMenu* drawings = addMenu("M_BeiFen");
    addItem(drawings, "M_DaoChu", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { emit BackupRequested(); });
    addItem(drawings, "M_DaoRu", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { emit RestoreRequested(); });
    addItem(drawings, "M_setup", QKeySequence(), [this] { emit AnalysisWindowRequested(); });

    QMenu* schemes = addMenu("M_suoshui");
    addItem(schemes, "M_BaoSuo", QKeySequence(), [this] { emit SaveSchemeRequested(); });
    addItem(schemes, "M_ZaiSuo", QKeySequence(), [this] { emit LoadSchemeRequested(); });
    addItem(schemes, "M_SetSuo", QKeySequence(), [this] { emit AutomaticSchemeRequested(); });

    QMenu* languages = addMenu("M_lang");
    english_ = addItem(languages, "M_en", QKeySequence(), [this] { SwitchLanguage(std::string(kEnglish)); });
    portuguese_ = addItem(languages, "M_pu", QKeySequence(), [this] { SwitchLanguage(std::string(kPortugal)); });
    chinese_ = addItem(languages, "M_cn", QKeySequence(), [this] { SwitchLanguage(std::string(kChinese)); });
    // A checkable item toggles its own mark when chosen; CheckLanguageItem then sets all three so
    // the marks follow the language.
    for (QAction* item : {english_, portuguese_, chinese_}) item->setCheckable(true);

    QMenu* help = addMenu("help");
    addItem(help, "M_help", QKeySequence(Qt::Key_F1), [this] { ShowHelp(); });
    addItem(help, "M_email", QKeySequence(), [this] { OpenMail(); });
    addItem(help, "M_about", QKeySequence(), [this] { ShowAbout(); });
}

void MainWindow::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button {
        const char* key;      // nullptr: a separator
        const char* nameKey;  // the tooltip, or with `tooltip` false only the name a screen reader hears
        bool tooltip;
        void (MainWindow::*command)();
    };
    // Null entries become separators, and the buttons appear in the order of this table.
    const Button buttons[] = {
        {nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, false, nullptr},
        {"T_xuan", "mainToolbar1", true, &MainWindow::GamePickerRequested},
        {nullptr, nullptr, false, nullptr},
        {"T_lishi", "mainToolbar2", true, &MainWindow::AnalysisWindowRequested},
        {"T_shuaxin", "mainToolbar3", true, &MainWindow::ShowNewestDrawings},
        {"T_updata", "mainToolbar11", true, &MainWindow::OnlineUpdateRequested},
        {nullptr, nullptr, false, nullptr},
        // The calculator has no tooltip of its own; it is still heard by name.
        {"T_cacle", "acc_calculator", false, &MainWindow::StartCalculator},
        {nullptr, nullptr, false, nullptr},
        {"T_help", "mainToolbar7", true, &MainWindow::ShowHelp},
        {"T_email", "mainToolbar8", true, &MainWindow::OpenMail},
        {"T_about", "mainToolbar9", true, &MainWindow::ShowAbout},
        {nullptr, nullptr, false, nullptr},
        {"T_quit", "mainToolbar10", true, &MainWindow::Quit},
        {nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, false, nullptr},
    };
    for (const Button& button : buttons) {
        if (button.key == nullptr) {
            toolbar_->addSeparator();
            continue;
        }
        // The action carries no text and shows only its picture; its tooltip and spoken name come
        // from toolbarCaptions_ in ApplyMainCaptions.
        QAction* action = toolbar_->addAction(ToolbarPicture(QString::fromLatin1(button.key)), QString());
        action->setObjectName(button.key);
        action->setProperty("toolbarKey", true);
        toolbarCaptions_.push_back({action, button.nameKey, button.tooltip});
        // A command may be a signal such as GamePickerRequested or OnlineUpdateRequested, and
        // connecting triggered to it emits that signal.
        connect(action, &QAction::triggered, this, button.command);
        // The picker button is found by its command, not by its position in the table.
        if (button.command == &MainWindow::GamePickerRequested) gamePickerButton_ = action;
    }
}

void MainWindow::BuildTabs() {
    auto* wheelPage = new QWidget(tabs_);
    wheelPage->setObjectName("TabWheel");
    auto* wheelLayout = new QHBoxLayout(wheelPage);
    wheelTab_ = new WheelTab(context_, wheelPage);
    wheelLayout->addWidget(wheelTab_);
    combinationTab_ = new CombinationTab(context_, drawDatabase_, tabs_);
    mediaPredictionTab_ = new MediaPredictionTab(context_, tabs_);
    smartPickTab_ = new SmartPickTab(context_, tabs_);
    prizeCheckTab_ = new PrizeCheckTab(context_, tabs_);
    // This is set before the loop below because PageNumber(0) reads it through WheelPage.
    wheelPage_ = wheelPage;
    // In the order of the saved state's tab number and of the tab captions' keys.
    for (int tab = 0; QWidget* page = PageNumber(tab); ++tab) tabs_->addTab(page, QString());
}

QWidget* MainWindow::CombinationPage() const { return combinationTab_; }
QWidget* MainWindow::MediaPredictionPage() const { return mediaPredictionTab_; }
QWidget* MainWindow::SmartPickPage() const { return smartPickTab_; }
QWidget* MainWindow::PrizeCheckPage() const { return prizeCheckTab_; }

QWidget* MainWindow::PageNumber(int tab) const {
    const std::array<QWidget*, 5> pages{WheelPage(), CombinationPage(), MediaPredictionPage(), SmartPickPage(),
                                        PrizeCheckPage()};
    // A number outside 0 to 4 gives nullptr, which ends the loops in BuildTabs and NumberOfPage.
    return tab >= 0 && tab < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(tab)] : nullptr;
}

int MainWindow::NumberOfPage(QWidget* page) const {
    for (int tab = 0; QWidget* numbered = PageNumber(tab); ++tab) {
        if (numbered == page) return tab;
    }
    // A page that is not one of the five counts as tab 0.
    return 0;
}

// ApplyMainCaptions sets the title without the game name, so this must run after it wherever both
// are called, as SwitchLanguage does.
void MainWindow::UpdateTitle() {
    setWindowTitle(QString::fromStdString(context_.currentGame.cpname) + QStringLiteral(" - ") +
                   context_.localization.Text("frmmain"));
}

void MainWindow::ApplyMainCaptions() {
    const Localization& text = context_.localization;
    setWindowTitle(text.Text("frmmain"));
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        // Each tab caption comes from a key built from its number: tab 2 reads "2sstabmain".
        tabs_->setTabText(tab, text.Text(std::to_string(tab) + "sstabmain"));
    }
    combinationTab_->ApplyCaptions();
    wheelTab_->ApplyCaptions();
    statusPanel_->setText(text.Text("statusstr"));
    // The stored composer runs again, so the work report follows the current language.
    if (composeWorkReport_) workReport_->setText(composeWorkReport_());
    for (const ToolbarCaption& caption : toolbarCaptions_) {
        // Only buttons marked for a tooltip get one; the calculator's key is used solely as its
        // spoken name below.
        if (caption.tooltip) caption.action->setToolTip(text.Text(caption.nameKey));
        // The buttons show only a picture: a screen reader reads their tooltip as their name.
        if (QWidget* shown = toolbar_->widgetForAction(caption.action))
            shown->setAccessibleName(text.Text(caption.nameKey));
    }
    NameToolbarOverflow(toolbar_, text);
    // Tab and page captions are set after the control walk: name the controls again.
    ApplyAccessibleNames(this, text);
}

void MainWindow::CheckLanguageItem(const std::string& language) {
    english_->setChecked(language == kEnglish);
    portuguese_->setChecked(language == kPortugal);
    chinese_->setChecked(language == kChinese);
}

void MainWindow::SwitchLanguage(const std::string& language) {
    // Choosing the current language only resets the marks: nothing is retranslated and nothing is
    // saved.
    if (context_.localization.CurrentLanguage() == language) {
        CheckLanguageItem(language);  // a checkable item toggles itself; keep the mark
        return;
    }
    CheckLanguageItem(language);
    context_.localization.SetCurrentLanguage(language);
    InstallQtTranslations(language);
    UseInterfaceLocale(language);
    TranslateAllForms(context_.windows, context_.localization);
    // Texts composed from the table (headings, page counts, status lines, reports) follow
    // too: every open window and its controls are told, and each composes its own again.
    for (QWidget* window : context_.windows.Windows()) {
        // sendEvent delivers the event synchronously, so every window has recomposed its texts
        // before the main captions are set below.
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &changed);
    }
    ApplyMainCaptions();
    UpdateTitle();
    // The panels' dates in the new language's form.
    if (panels_ != nullptr) panels_->ShowLabelAgain();
    // The choice is saved last, once every window already shows the new language.
    SaveLanguageChoice(context_.programFolder, language);
}

void MainWindow::DeferredStart() {
    RestoreSavedState();
    // Stopping a single-shot timer that has already fired changes nothing. RestoreSavedState runs
    // before Started is emitted, so handlers of Started see the restored state.
    startTimer_->stop();
    emit Started();
}

void MainWindow::Quit() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // closing_ makes sure the state is kept only once, even if a second close event arrives.
    if (!closing_) {
        closing_ = true;
        KeepState();
    }
    event->accept();
    // Ends the program at once: no other window's closing steps run after this one.
    QApplication::quit();
}

}  // namespace tesseron
