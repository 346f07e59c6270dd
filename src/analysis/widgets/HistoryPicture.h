#pragma once
// The picture the analysis window shows until its first command: painted, so it scales with
// the window and needs no image file.

#include <QWidget>

namespace tesseron {

class HistoryPicture final : public QWidget {
public:
    explicit HistoryPicture(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tesseron
