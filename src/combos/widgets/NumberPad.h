#pragma once
// The number pad FramNumXuan(0): 60 check boxes Check1(0)..Check1(59) for the numbers 01..60,
// the clear-all button and the random-pick controls. Every change of a box, by the player or
// by code, ends in a recount of the picked numbers and the expected count of combinations.

#include "combos/core/NumberPad.h"

#include <QGroupBox>
#include <QPointer>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tesseron {

struct AppContext;

class NumberPad final : public QGroupBox {
    Q_OBJECT
public:
    NumberPad(AppContext& context, QWidget* parent);

    // Shows the boxes 1..from; boxes above are unticked (recounting) and hidden.
    void FitToGame(int from);
    // Unticks every box, one after the other.
    void ClearAll();
    void SetChecked(int box, bool checked);
    bool IsChecked(int box) const;

    // The picked numbers and their count of combinations as of the last recount. The count
    // keeps its last value while nothing is picked.
    const PadCount& LastCount() const { return lastCount_; }
    std::int64_t ExpectedCount() const { return expectedCount_; }
    // Recounts with the current game's size, as after a click (the game picker's Select).
    void Recount();
    // The control that takes the focus on every recount (the full combination button).
    void SetFocusAfterRecount(QWidget* control) { focusAfterRecount_ = control; }
    // Text1 for the last recount, in the current language: "message1" when nothing is
    // picked, else the count of picked numbers and of their combinations.
    QString StatusLine() const;
    // Text8, the count CmdRandom picks.
    QString RandomCountText() const;

signals:
    // The status line and the picked-numbers line after a recount.
    void Recounted(const QString& statusLine, const QString& pickedLine);
    void SmartPickRequested();   // CmdGozhixuan
    void RandomPickRequested();  // CmdRandom

private:
    AppContext& context_;
    std::array<QCheckBox*, kPadBoxes> boxes_{};
    QLineEdit* randomCount_ = nullptr;
    QPointer<QWidget> focusAfterRecount_;
    PadCount lastCount_;
    std::int64_t expectedCount_ = 0;
};

}  // namespace tesseron
