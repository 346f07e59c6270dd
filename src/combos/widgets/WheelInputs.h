#pragma once
// FramXuan(1): the 32 wheel input boxes Txtsh(0)..Txtsh(31), "01".."32" at first. Typing two
// characters moves on to the next box; a number above the pool size is reported at once
// (and left in the box for the wheel to decide).

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;

namespace tesseron {

struct AppContext;

class WheelInputs final : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kBoxes = 32;
    WheelInputs(AppContext& context, QWidget* parent);

    // Shows boxes 0..count-1 only.
    void ShowBoxes(int count);
    QLineEdit* Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    // LabZhuyi, the note under the boxes until a matrix is chosen.
    QLabel* Note() const { return note_; }

private:
    void CheckInput(int index);

    AppContext& context_;
    std::array<QLineEdit*, kBoxes> boxes_{};
    QLabel* note_ = nullptr;
};

}  // namespace tesseron
