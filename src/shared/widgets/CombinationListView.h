#pragma once
// List6 and its pager on the combination tab: one page of 1000 ticket lines of the shown
// store, previous / next / go-to by the number in the page box Text12, and CmdSave1, which
// writes every shown ticket to a text file (or asks its owner to, off the window's thread).

#include "combos/core/CombinationList.h"
#include "combos/core/TicketLine.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tesseron {

struct AppContext;

// The control names of one list with its pager: the combination tab's by default; the
// media-prediction tab pages its list with the same logic under its own names.
struct CombinationListNames {
    const char* lines = "List6";
    const char* previous = "CmdPre1";
    const char* next = "CmdNext1";
    const char* goTo = "CmdGoto1";
    const char* pageBox = "Text12";
    const char* pagesCaption = "LabYegong";
    const char* pageCount = "Lab0ye";
    const char* save = "CmdSave1";
};

class CombinationListView final : public QWidget {
    Q_OBJECT
public:
    CombinationListView(AppContext& context, const CombinationList& list, std::function<TicketLineFormat()> lineFormat,
                        QWidget* parent, const CombinationListNames& names = {});

    // After a fill: page count, "1" in the page box, page 1 shown.
    void ShowFirstPage();
    void ShowPage(double page);
    // The page count label in the current language, after a switch.
    void UpdatePageCountLabel();

    QListWidget* Lines() const { return lines_; }

signals:
    // The save button: the owner saves off the window's thread with its own progress bar and
    // Cancel (SaveShownTicketsInBackground).
    void SaveRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    double TypedPage() const;

    AppContext& context_;
    const CombinationList& list_;
    std::function<TicketLineFormat()> lineFormat_;
    QListWidget* lines_;
    QLineEdit* pageBox_;
    QLabel* pageCountLabel_;
};

}  // namespace tesseron
