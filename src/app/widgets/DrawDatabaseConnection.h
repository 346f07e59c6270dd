#pragma once
// A window's one connection to the drawing database: opened on first use and kept while the
// window lives, since opening costs a key derivation. A store that cannot be opened is
// reported once and the window goes on without drawings.

#include "data/core/Database.h"

#include <optional>
#include <vector>

class QWidget;

namespace tesseron {

struct AppContext;

class DrawDatabaseConnection {
public:
    DrawDatabaseConnection(AppContext& context, QWidget* window);
    ~DrawDatabaseConnection();
    DrawDatabaseConnection(const DrawDatabaseConnection&) = delete;
    DrawDatabaseConnection& operator=(const DrawDatabaseConnection&) = delete;

    // nullptr when the store cannot be opened.
    const Database* Get();

    // Lets go of the store; the next Get() opens the file anew (and reports a failure again).
    // Pointers from Get() are invalid afterwards.
    void Close();

private:
    AppContext& context_;
    QWidget* window_;
    std::optional<Database> database_;
    bool reported_ = false;
};

// Every open connection of the run. A restore closes them all before the store file is
// replaced: a connection kept open would go on reading the replaced file.
class DrawDatabaseConnections {
public:
    void Add(DrawDatabaseConnection* connection) { connections_.push_back(connection); }
    void Remove(DrawDatabaseConnection* connection) { std::erase(connections_, connection); }
    void CloseAll() {
        for (DrawDatabaseConnection* connection : connections_) connection->Close();
    }

private:
    std::vector<DrawDatabaseConnection*> connections_;
};

}  // namespace tesseron
