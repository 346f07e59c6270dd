#pragma once
// A window's one connection to the drawing database: opened on first use and kept while the
// window lives, since opening costs a key derivation. A store that cannot be opened is
// reported once and the window goes on without drawings.

#include "data/core/Database.h"

#include <optional>

class QWidget;

namespace tesseron {

struct AppContext;

class DrawDatabaseConnection {
public:
    DrawDatabaseConnection(AppContext& context, QWidget* window) : context_(context), window_(window) {}

    // nullptr when the store cannot be opened.
    const Database* Get();

private:
    AppContext& context_;
    QWidget* window_;
    std::optional<Database> database_;
    bool reported_ = false;
};

}  // namespace tesseron
