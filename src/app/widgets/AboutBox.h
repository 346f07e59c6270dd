#pragma once
// frmabout: the program's name and version with links to the vendor's page and mail.
// Its captions are fixed texts, not taken from the language table.

#include <QDialog>

namespace tesseron {

class Desktop;

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    AboutBox(Desktop& desktop, QWidget* parent);
};

}  // namespace tesseron
