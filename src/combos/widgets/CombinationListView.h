#pragma once
// List6 and its pager on the combination tab: one page of 1000 ticket lines of the shown
// store, previous / next / go-to by the number in the page box Text12, and CmdSave1, which
// writes every shown ticket to a text file.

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

class CombinationListView final : public QWidget {
    Q_OBJECT
public:
    CombinationListView(AppContext& context, const CombinationList& list,
                        std::function<TicketLineFormat()> lineFormat, QWidget* parent);

    // After a fill: page count, "1" in the page box, page 1 shown.
    void ShowFirstPage();
    void PageDisplay(double page);
    void Save();

    QListWidget* Lines() const { return lines_; }

private:
    double TypedPage() const;
    void UpdatePageCountLabel();

    AppContext& context_;
    const CombinationList& list_;
    std::function<TicketLineFormat()> lineFormat_;
    QListWidget* lines_;
    QLineEdit* pageBox_;
    QLabel* pageCountLabel_;
};

}  // namespace tesseron
