#pragma once
// frmmain: the program's frame. Five working tabs, the menu bar, the toolbar and the status
// bar; the language switch; the deferred start and the closing step.

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace tesseron {

struct AppContext;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context);
    ~MainWindow() override;

    // Window title, tab captions, status text and toolbar tooltips from the language table.
    void ApplyMainCaptions();
    // The Click of M_en, M_pu or M_cn.
    void SwitchLanguage(const std::string& language);
    // The main window's title: game name, " - ", the localized program title.
    void UpdateTitle();

    QTabWidget* Tabs() const { return tabs_; }
    AppContext& Context() const { return context_; }

    // Steps that the saved state and the drawing panels fill in; the deferred start and the
    // closing step call them.
    std::function<void()> bigenLoad;
    std::function<void()> lastSave;
    std::function<void()> display;

    // Called by the toolbar with the pressed button's key; unknown keys do nothing.
    void ToolbarButtonClick(const QString& key);

signals:
    void GamePickerRequested();
    void AnalysisWindowRequested();
    void BackupRequested();
    void RestoreRequested();
    void SaveSchemeRequested();
    void LoadSchemeRequested();
    void AutomaticSchemeRequested();
    void OnlineUpdateRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildTabs();
    void DeferredStart();
    void ShowHelp();
    void OpenMail();
    void ShowAbout();
    void StartCalculator();
    void Quit();
    void CheckLanguageItem(const std::string& language);

    AppContext& context_;
    QTabWidget* tabs_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QTimer* startTimer_ = nullptr;
    QAction* english_ = nullptr;
    QAction* portuguese_ = nullptr;
    QAction* chinese_ = nullptr;
    bool closing_ = false;
};

}  // namespace tesseron
