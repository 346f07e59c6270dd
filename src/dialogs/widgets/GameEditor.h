#pragma once
// FrmNew and FrmEdit: the small dialogs that add a game to the catalogue or change one.
// Both check the four boxes before writing; a box at fault gets the focus (and, for a size
// out of range, a message) and nothing is written.

#include "data/core/GameCatalogue.h"

#include <QDialog>

#include <cstdint>

class QLineEdit;

namespace tesseron {

struct AppContext;

class GameEditor final : public QDialog {
    Q_OBJECT
public:
    enum class Kind { NewGame, ExistingGame };

    // `database` may be null when the drawing database could not be opened: the dialog then
    // shows and checks as usual and writes nothing. `gameId` is the game an ExistingGame
    // editor loads and rewrites.
    GameEditor(AppContext& context, Kind kind, const Database* database, std::int32_t gameId, QWidget* parent);

    Kind EditorKind() const { return kind_; }

signals:
    // After an OK that passed the checks, with the country word of the stored name; sent
    // even when the write itself failed, so the picker shows what the catalogue now holds.
    void GameWritten(const QString& country);

private:
    void LoadGame();
    void Confirm();
    QLineEdit* Box(GameBox box) const;

    AppContext& context_;
    Kind kind_;
    const Database* database_;
    std::int32_t gameId_;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* fromBox_ = nullptr;
    QLineEdit* matchBox_ = nullptr;
    QLineEdit* powerballBox_ = nullptr;
};

}  // namespace tesseron
