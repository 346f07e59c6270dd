#pragma once
// FrmXuan: the game picker. A country filter over a grid of every game of the catalogue; a
// picked row can be made the current game, edited, and new games can be added.

#include "data/core/Database.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tesseron {

struct AppContext;

class GamePicker final : public QDialog {
    Q_OBJECT
public:
    // `gameSelected` runs after Select has made the picked game current, before the picker
    // closes: it brings the main window over to the new game.
    GamePicker(AppContext& context, std::function<void()> gameSelected, QWidget* parent = nullptr);
    ~GamePicker() override;

    // The country list read anew, "ALL" chosen, and the grid filled for every game.
    void BuildCountryList();
    // The country list read anew with `country` chosen ("ALL" when it is not listed), and the
    // grid filled for the chosen entry.
    void ShowCountry(const QString& country);
    // The grid filled for an entry of the country list (the catalogue's entry, "ALL" for all).
    void FillGrid(const QString& entry);

    // The id of the row picked last (0 before any pick); the editor of CmdEdit rewrites it.
    std::int32_t PickedGameId() const { return pickedGameId_; }

private:
    void PickRow(int row);
    // Double-click or Enter: the row picked and selected at once.
    void ChooseRow(int row);
    void SelectGame();
    void OpenEditor(bool newGame);

    AppContext& context_;
    std::function<void()> gameSelected_;
    // Kept open while the picker is open; empty when the store could not be opened, which
    // leaves the picker with an empty grid.
    std::optional<Database> database_;
    std::int32_t pickedGameId_ = 0;

    QLabel* currentLabel_ = nullptr;
    QLabel* selectedLabel_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* countries_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* selectButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace tesseron
