#pragma once
// Tab 2, the intelligent statistics system: media predictions loaded and their numbers
// extracted, combined (or a ticket file loaded), filtered by the hits with every prediction
// on a worker thread, paged in List2 and saved.

#include "combos/core/CombinationList.h"
#include "smart/core/PredictionFile.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class CombinationListView;

class MediaPredictionTab final : public QWidget {
    Q_OBJECT
public:
    MediaPredictionTab(AppContext& context, QWidget* parent);
    ~MediaPredictionTab() override;

    // After a game change: the next combining or loading uses the new game's match; a list
    // already made keeps the size it was made with.
    void FitToGame();

    void LoadPredictions();   // CmdLoadYuce
    void ExtractNumbers();    // Cmdtiqu
    void TakeNumberList();    // CmdInput
    void Combine();           // CmdMozuhe
    void LoadTickets();       // CmdLoad
    void StatisticsFilter();  // CmdMostart
    void SaveList();          // CmdSave3, off the window's thread
    void CancelWork();

    const CombinationList& List() const { return list_; }
    // The ticket size of the list shown (the game's when it was made).
    int ListMatch() const { return listMatch_; }
    BackgroundWork* Work() const { return work_; }

signals:
    // Long work of the current game starts (true) or ends: the game must not change under it.
    void BusyChanged(bool busy);

protected:
    void changeEvent(QEvent* event) override;

private:
    void SetBusy(bool busy);
    // The status line, composed again after a language switch.
    void ShowStatus(std::function<QString()> compose);
    void ShowStatusKey(const char* key);
    QString Text(const char* key) const;

    AppContext& context_;
    PredictionLoad predictions_;
    std::vector<std::int16_t> mediaNumbers_;
    CombinationList list_;
    int listMatch_ = 6;  // the ticket size of the list shown

    QListWidget* predictionList_;
    QLineEdit* loadReport_;
    QLineEdit* numbersBox_;
    QLineEdit* status_;
    std::function<QString()> composeStatus_;
    QLineEdit* lowBox_;
    QLineEdit* highBox_;
    QPushButton* extractButton_;
    QPushButton* combineButton_;
    QPushButton* filterButton_;
    QPushButton* cancelButton_;
    QProgressBar* bar_;
    CombinationListView* listView_;
    BackgroundWork* work_;
    bool extractEnabled_ = false;
    bool combineEnabled_ = false;
    bool filterEnabled_ = false;
};

}  // namespace tesseron
