/*
 * Opens the saved-state store beside the program, building it on first start through the shared
 * open-or-create path, which makes the lastsave table, seeds one row and requires lastsave to
 * exist in any store it opens.
 */
#include "data/core/StateStore.h"

#include "data/core/StoreCreation.h"

#include <string>

namespace tesseron {

namespace {

// Builds the CREATE TABLE text one column at a time: with kStateValueColumns at 70 it yields No1
// TEXT through No70 TEXT, then key TEXT, as a single statement.
std::string SavedStateSchema() {
    std::string sql = "CREATE TABLE lastsave (";
    for (int column = 1; column <= kStateValueColumns; ++column) {
        sql += "No" + std::to_string(column) + " TEXT, ";
    }
    sql += "key TEXT);";
    return sql;
}

DbResult<void> FillNewStateStore(const Database& database) {
    if (auto created = database.ExecuteScript(SavedStateSchema()); !created) return created;
    // A first start opens on Canada Lotto 6/49, a game with history, on the combination tab.
    auto seeded = database.Execute("INSERT INTO lastsave (No31, No36, key) VALUES (?, ?, ?)",
                                   {std::string("1"), std::string("18"), std::string("bluesel")});
    // The insert's result is not a void result, so only its error is passed on.
    if (!seeded) return std::unexpected(seeded.error());
    return {};
}

}  // namespace

std::filesystem::path StateStorePath(const std::filesystem::path& programFolder) {
    return programFolder / "inc" / "fangan.dll";
}

DbResult<Database> OpenStateStore(const std::filesystem::path& programFolder) {
    return OpenOrCreateStore(StateStorePath(programFolder), kStateStorePassword, FillNewStateStore, {"lastsave"});
}

}  // namespace tesseron
