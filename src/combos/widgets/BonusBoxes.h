#pragma once
// FramPowerball: the six bonus boxes Text3(0)..Text3(5); the first `powerball` of them are
// shown and what they hold is appended to every ticket line.

#include <QGroupBox>

#include <array>

class QLineEdit;

namespace tesseron {

class BonusBoxes final : public QGroupBox {
    Q_OBJECT
public:
    explicit BonusBoxes(QWidget* parent);
    void FitToGame(int powerball);
    QString Text(int box) const;
    void SetText(int box, const QString& text);

private:
    std::array<QLineEdit*, 6> boxes_{};
};

}  // namespace tesseron
