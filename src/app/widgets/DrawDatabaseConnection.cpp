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
        context_.messages.Show(window_, "msgdrawdbfail");
    }
    return nullptr;
}

}  // namespace tesseron
