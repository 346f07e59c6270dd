#pragma once
// A push button as wide as the first design made it, or wider where its caption needs the
// room: a longer translation widens the button (and its layout column) instead of being cut.
// The width follows every caption change, a language switch included.

#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace tesseron {

class CaptionButton final : public QPushButton {
public:
    CaptionButton(int designWidth, QWidget* parent) : QPushButton(parent), designWidth_(designWidth) {}

    QSize sizeHint() const override { return Fitted(); }
    QSize minimumSizeHint() const override { return Fitted(); }

private:
    QSize Fitted() const {
        const int caption = fontMetrics().horizontalAdvance(text()) +
                            2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) + 4;
        return {std::max(designWidth_, caption), QPushButton::sizeHint().height()};
    }

    int designWidth_;
};

}  // namespace tesseron
