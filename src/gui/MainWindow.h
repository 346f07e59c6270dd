#pragma once
// frmmain: the program's frame. Five working tabs, the menu bar, the toolbar and the status
// bar; the language switch; the deferred start and the closing step. The tabs know nothing of
// each other: what passes between them is wired in MainWindowWiring.cpp.

#include "app/widgets/DrawDatabaseConnection.h"
#include "data/core/LotteryGame.h"
#include "print/core/PrintLayout.h"
#include "print/core/PrintTickets.h"
#include "print/widgets/PrintDialog.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace tesseron {

struct AppContext;
class CombinationTab;
class CoverageWindow;
struct CoverageJob;
class DrawingPanels;
class MediaPredictionTab;
class PrizeCheckTab;
class SmartPickTab;
class WheelTab;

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

    // Shapes every tab and the drawing panels to the current game.
    void FitTabsToGame();
    // The drawing panels reopened on the current game, showing its newest drawing.
    void ShowNewestDrawings();
    // After the game picker's Select: title, drawings, pad, recount.
    void GameSelected();

    QTabWidget* Tabs() const { return tabs_; }
    AppContext& Context() const { return context_; }
    WheelTab& Wheel() const { return *wheelTab_; }
    CombinationTab& Combinations() const { return *combinationTab_; }
    MediaPredictionTab& MediaPrediction() const { return *mediaPredictionTab_; }
    SmartPickTab& SmartPick() const { return *smartPickTab_; }
    PrizeCheckTab& PrizeCheck() const { return *prizeCheckTab_; }
    DrawingPanels& Panels() const { return *panels_; }
    // The tabs' pages, by which a tab is chosen.
    QWidget* WheelPage() const { return wheelPage_; }
    QWidget* CombinationPage() const;
    QWidget* MediaPredictionPage() const;
    QWidget* SmartPickPage() const;
    QWidget* PrizeCheckPage() const;
    // The coverage window the tabs' "Coverage" buttons fill; nullptr until one asked.
    CoverageWindow* Coverage() const;

signals:
    void GamePickerRequested();
    void AnalysisWindowRequested();
    void BackupRequested();
    void RestoreRequested();
    void SaveSchemeRequested();
    void LoadSchemeRequested();
    void AutomaticSchemeRequested();
    void OnlineUpdateRequested();
    // The deferred start has restored the saved state.
    void Started();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The question offered when the saved state store exists but cannot be opened.
    DbResult<Database> OfferFreshStateStore();
    void OpenAnalysisWindow();
    // One coverage window beside the main window, counting the tickets a tab handed over.
    void OpenCoverageWindow(const CoverageJob& job);
    void BuildMenus();
    void BuildToolbar();
    void BuildTabs();
    // The page saved as tab number `tab` in the saved state, nullptr for a number out of range.
    QWidget* PageNumber(int tab) const;
    int NumberOfPage(QWidget* page) const;
    // The window's minimum size: the largest its layout needs in any of the three languages.
    void FitMinimumSizeToEveryLanguage();
    // MainWindowWiring.cpp: the signals between the tabs and the frame, the saved state.
    void WireTabs();
    void RestoreSavedState();
    void KeepState();
    void SetBusy(bool busy);
    // Long work of the current game on any tab: the game picker waits until all of it ends.
    void SetWorkOfGame(QObject* work, bool busy);
    // The second status panel emptied: what it reported is not about the work now running.
    void ClearWorkReport();
    // The second status panel: how the last long work ended. Composed by `compose`, kept so
    // that a language switch composes it again.
    void ShowWorkReport(std::function<QString()> compose);

    void DeferredStart();
    void ShowHelp();
    // M_print: the print dialog for the tickets of the page shown.
    void PrintTickets();
    // The print dialog for ticket lines of `ticketSize` numbers (a made or repaired wheel),
    // over the window `from`.
    void PrintLines(const QStringList& lines, int ticketSize, QWidget* from);
    // The print dialog for a game's tickets (read, or gathered off the window's thread), with
    // the game's slip settings kept once it closes; the message that there are none otherwise.
    void OpenPrintDialog(const LotteryGame& game, std::optional<tesseron::PrintTickets> tickets, TicketGathering gather,
                         QWidget* parent);
    void OpenMail();
    void ShowAbout();
    void StartCalculator();
    void Quit();
    void CheckLanguageItem(const std::string& language);

    AppContext& context_;
    DrawDatabaseConnection drawDatabase_;
    QTabWidget* tabs_ = nullptr;
    QWidget* wheelPage_ = nullptr;  // holds wheelTab_
    WheelTab* wheelTab_ = nullptr;
    CombinationTab* combinationTab_ = nullptr;
    MediaPredictionTab* mediaPredictionTab_ = nullptr;
    SmartPickTab* smartPickTab_ = nullptr;
    PrizeCheckTab* prizeCheckTab_ = nullptr;
    DrawingPanels* panels_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QPointer<class AnalysisWindow> analysisWindow_;
    QPointer<CoverageWindow> coverageWindow_;
    struct ToolbarCaption {
        QAction* action;
        const char* nameKey;
        bool tooltip;  // false: the key names the button for a screen reader only
    };
    std::vector<ToolbarCaption> toolbarCaptions_;
    QLabel* statusPanel_ = nullptr;
    QLabel* workReport_ = nullptr;
    std::function<QString()> composeWorkReport_;
    QTimer* startTimer_ = nullptr;
    QAction* gamePickerItem_ = nullptr;    // M_setGame
    QAction* gamePickerButton_ = nullptr;  // T_xuan
    QSet<QObject*> workOfGame_;            // the tabs whose long work runs
    QAction* english_ = nullptr;
    QAction* portuguese_ = nullptr;
    QAction* chinese_ = nullptr;
    bool closing_ = false;
    // Each game's bet-slip settings of the print dialog, by cpid; kept with the saved state.
    std::map<std::int32_t, SlipSettings> slipSettings_;
};

}  // namespace tesseron
