#include "app/widgets/DrawDatabaseConnection.h"

#include "app/widgets/AppContext.h"
#include "data/core/DrawDatabase.h"

namespace tesseron {

DrawDatabaseConnection::DrawDatabaseConnection(AppContext& context, QWidget* window)
    : context_(context), window_(window) {
    context_.drawConnections.Add(this);
}

DrawDatabaseConnection::~DrawDatabaseConnection() { context_.drawConnections.Remove(this); }

void DrawDatabaseConnection::Close() {
    database_.reset();
    reported_ = false;
}

const Database* DrawDatabaseConnection::Get() {
    if (database_) return &*database_;
    auto opened = OpenDrawDatabase(context_.programFolder);
    if (opened) {
        database_.emplace(std::move(*opened));
        return &*database_;
    }
    if (!reported_) {
        reported_ = true;
        // The cause (a wrong key, a damaged file, a missing table) follows the message, so the
        // player can tell a damaged store from a missing permission.
        context_.messages.ShowText(window_, context_.localization.Text("msgdrawdbfail") + "\n" +
                                                QString::fromStdString(opened.error().message));
    }
    return nullptr;
}

}  // namespace tesseron
