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
#include "data/widgets/DrawingPanels.h"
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

namespace tesseron {

namespace {
constexpr int kMainWidthTwips = 10575;
constexpr int kMainHeightTwips = 7950;

// Toolbar keys with their tooltip keys, in the order ApplyMainCaptions sets them.
const std::pair<const char*, const char*> kToolbarTooltips[] = {
    {"T_xuan", "mainToolbar1"},  {"T_lishi", "mainToolbar2"}, {"T_shuaxin", "mainToolbar3"},
    {"T_updata", "mainToolbar11"}, {"T_help", "mainToolbar7"}, {"T_email", "mainToolbar8"},
    {"T_about", "mainToolbar9"}, {"T_quit", "mainToolbar10"},
};
}  // namespace

MainWindow::MainWindow(AppContext& context) : context_(context), drawDatabase_(context, this) {
    setObjectName("frmmain");
    setWindowIcon(ProgramIcon());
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
    startTimer_->setInterval(10);
    connect(startTimer_, &QTimer::timeout, this, &MainWindow::DeferredStart);

    // The load handler.
    ResizeInTwips(this, kMainWidthTwips, kMainHeightTwips);
    PlaceWindow(this);
    const std::string language = NormalizedLanguage(LoadLanguageChoice(context_.programFolder));
    context_.localization.SetCurrentLanguage(language);
    InstallQtTranslations(language);
    CheckLanguageItem(language);
    // The tabs fill their lists in the language just chosen.
    BuildTabs();
    WireTabs();
    context_.windows.Add(this);
    TranslateAllForms(context_.windows, context_.localization);
    ApplyMainCaptions();
    FitMinimumSizeToEveryLanguage();
    startTimer_->start();
}

void MainWindow::FitMinimumSizeToEveryLanguage() {
    Localization& localization = context_.localization;
    const std::string chosen = localization.CurrentLanguage();
    auto layoutMinimum = [this] {
        // Captions changed on pages that are not shown do not reach the window's layout on
        // their own before the next event loop turn.
        for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
        layout()->invalidate();
        return minimumSizeHint();
    };
    QSize least = layoutMinimum();
    for (const std::string_view language : {kEnglish, kChinese, kPortugal}) {
        if (language == chosen) continue;
        localization.SetCurrentLanguage(std::string(language));
        TranslateWindow(this, localization);
        ApplyMainCaptions();
        least = least.expandedTo(layoutMinimum());
    }
    localization.SetCurrentLanguage(chosen);
    TranslateWindow(this, localization);
    ApplyMainCaptions();
    // The least size any language needs, so that a switch never has to widen the window.
    const QSize before = size();
    setMinimumSize(least);  // grows the window where it was smaller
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
    auto addItem = [this](QMenu* menu, const char* name, const QKeySequence& shortcut, auto handler) {
        QAction* action = menu->addAction(QString::fromLatin1(name));
        action->setObjectName(name);
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* files = addMenu("M_files");
    const char* tabItems[] = {"M_xuan", "M_you", "M_tong", "M_xuanhao", "M_duijiang"};
    for (int tab = 0; tab < 5; ++tab) {
        addItem(files, tabItems[tab], QKeySequence(), [this, tab] { tabs_->setCurrentIndex(tab); });
    }
    addItem(files, "M_print", QKeySequence(), [] {});  // shown; no command is bound to it
    files->addSeparator();
    addItem(files, "M_quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Quit(); });

    QMenu* games = addMenu("M_leixing");
    addItem(games, "M_setGame", QKeySequence(), [this] { emit GamePickerRequested(); });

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
    // nullptr marks a separator.
    const char* layout[] = {nullptr, nullptr, "T_xuan", nullptr, "T_lishi", "T_shuaxin", "T_updata", nullptr,
                            "T_cacle", nullptr, "T_help", "T_email", "T_about", nullptr, "T_quit", nullptr, nullptr};
    for (const char* key : layout) {
        if (key == nullptr) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* button = toolbar_->addAction(ToolbarPicture(QString::fromLatin1(key)), QString());
        button->setObjectName(key);
        button->setProperty("toolbarKey", true);
        toolbarButtons_.insert(QString::fromLatin1(key), button);
        const QString pressedKey = QString::fromLatin1(key);
        connect(button, &QAction::triggered, this, [this, pressedKey] { ToolbarButtonClick(pressedKey); });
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
    for (QWidget* page : std::initializer_list<QWidget*>{wheelPage, combinationTab_, mediaPredictionTab_, smartPickTab_,
                                                         prizeCheckTab_}) {
        tabs_->addTab(page, QString());
    }
}

void MainWindow::ToolbarButtonClick(const QString& key) {
    if (key == QLatin1String("T_xuan")) emit GamePickerRequested();
    else if (key == QLatin1String("T_lishi")) emit AnalysisWindowRequested();
    else if (key == QLatin1String("T_shuaxin")) Display();
    else if (key == QLatin1String("T_updata")) emit OnlineUpdateRequested();
    else if (key == QLatin1String("T_cacle")) StartCalculator();
    else if (key == QLatin1String("T_help")) ShowHelp();
    else if (key == QLatin1String("T_email")) OpenMail();
    else if (key == QLatin1String("T_about")) ShowAbout();
    else if (key == QLatin1String("T_quit")) Quit();
}

void MainWindow::UpdateTitle() {
    setWindowTitle(QString::fromStdString(context_.currentGame.cpname) + QStringLiteral(" - ") +
                   context_.localization.Text("frmmain"));
}

void MainWindow::ApplyMainCaptions() {
    const Localization& text = context_.localization;
    setWindowTitle(text.Text("frmmain"));
    const int current = tabs_->currentIndex();
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        tabs_->setTabText(tab, text.Text(std::to_string(tab) + "sstabmain"));
    }
    tabs_->setCurrentIndex(current);
    combinationTab_->ApplyCaptions();
    wheelTab_->ApplyCaptions();
    statusPanel_->setText(text.Text("statusstr"));
    if (composeWorkReport_) workReport_->setText(composeWorkReport_());
    for (const auto& [key, tooltipKey] : kToolbarTooltips) {
        QAction* button = toolbarButtons_.value(QString::fromLatin1(key));
        if (!button) continue;
        button->setToolTip(text.Text(tooltipKey));
        // The buttons show only a picture: a screen reader reads their tooltip as their name.
        if (QWidget* shown = toolbar_->widgetForAction(button)) shown->setAccessibleName(text.Text(tooltipKey));
    }
    // The calculator has no tooltip of its own; it is still heard by name.
    if (QWidget* calculator = toolbar_->widgetForAction(toolbarButtons_.value(QStringLiteral("T_cacle")))) {
        calculator->setAccessibleName(text.Text("acc_calculator"));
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
    if (context_.localization.CurrentLanguage() == language) {
        CheckLanguageItem(language);  // a checkable item toggles itself; keep the mark
        return;
    }
    CheckLanguageItem(language);
    context_.localization.SetCurrentLanguage(language);
    InstallQtTranslations(language);
    TranslateAllForms(context_.windows, context_.localization);
    ApplyMainCaptions();
    UpdateTitle();
    SaveLanguageChoice(context_.programFolder, language);
}

void MainWindow::DeferredStart() {
    BigenLoad();
    startTimer_->stop();
    emit Started();
}

void MainWindow::Quit() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        LastSave();
    }
    event->accept();
    // Ends the program at once: no other window's closing steps run after this one.
    QApplication::quit();
}

}  // namespace tesseron
