#pragma once
// frmsplash: the borderless picture shown while the main window loads.

#include <QWidget>

namespace tesseron {

class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tesseron
