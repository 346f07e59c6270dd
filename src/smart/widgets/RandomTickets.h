#pragma once
// FramRandom on the smart-pick tab: CmdJixuan makes Text10 random tickets of the current
// game into List7, CmdSave4 writes them to a text file.

#include <QGroupBox>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace tesseron {

struct AppContext;

class RandomTickets final : public QGroupBox {
    Q_OBJECT
public:
    RandomTickets(AppContext& context, QWidget* parent);
    void MakeTickets();
    void Save();
    // The tickets of List7 as shown, one line each.
    QStringList Lines() const;

private:
    AppContext& context_;
    QLineEdit* count_;
    QListWidget* tickets_;
};

}  // namespace tesseron
