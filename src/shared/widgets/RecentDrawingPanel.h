#pragma once
// One recent-drawing panel: a label box, up to seven number boxes, optionally a bonus box and
// a row of five-drawing averages, and the older / newer buttons. The main window has three,
// on tabs 1, 3 and 4, all showing the drawing under the one cursor.

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tesseron {

struct PanelLayout {
    const char* labelBox;     // "Text23", or an array member's name with labelIndex
    int labelIndex;           // -1: not an array member
    const char* numberBoxes;  // "RedBall", "Text9", "Text7"
    int firstNumberIndex;     // 0 for RedBall, 1 for Text9 / Text7
    const char* bonusBox;     // "TxtTebie" or nullptr
    int bonusIndex;
    bool averages;            // JunZhi(0..6) under LabWuqi
    const char* olderButton;  // CmdShang1..3
    const char* newerButton;  // CmdXia1..3
    bool typingAllowed;       // tabs 3 and 4: the boxes double as input boxes
};

class RecentDrawingPanel final : public QWidget {
    Q_OBJECT
public:
    RecentDrawingPanel(const PanelLayout& layout, QWidget* parent);

    void ShowLabel(const QString& label);
    void ShowBonus(const QString& bonus);
    // Box k (0-based position) gets the text; positions from numbers.size() on are emptied.
    void ShowNumbers(const std::vector<QString>& numbers);
    void ShowAverages(const std::vector<int>& averages);
    void Clear();
    // Boxes 1..match shown, the rest hidden (the label box always shows).
    void FitToGame(int match);

    QLineEdit* NumberBox(int position) const;
    QLineEdit* LabelBox() const { return labelBox_; }
    QLineEdit* BonusBox() const { return bonusBox_; }
    // True when the player typed over a number or the bonus box since the panel last showed a
    // drawing: the numbers are then the player's, not the drawing's under the label.
    bool NumbersTyped() const;

signals:
    void OlderRequested();
    void NewerRequested();

private:
    QLineEdit* labelBox_ = nullptr;
    QLineEdit* bonusBox_ = nullptr;
    std::vector<QLineEdit*> numberBoxes_;
    std::vector<QLineEdit*> averageBoxes_;
};

}  // namespace tesseron
