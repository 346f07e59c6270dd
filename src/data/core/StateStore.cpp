#include "data/core/StateStore.h"

#include "data/core/StoreCreation.h"

#include <string>

namespace tesseron {

namespace {

std::string LastSaveSchema() {
    std::string sql = "CREATE TABLE lastsave (";
    for (int column = 1; column <= kStateValueColumns; ++column) {
        sql += "No" + std::to_string(column) + " TEXT, ";
    }
    sql += "key TEXT);";
    return sql;
}

DbResult<void> FillNewStateStore(const Database& database) {
    return database.ExecuteScript(LastSaveSchema());
}

}  // namespace

std::filesystem::path StateStorePath(const std::filesystem::path& programFolder) {
    return programFolder / "inc" / "fangan.dll";
}

DbResult<Database> OpenStateStore(const std::filesystem::path& programFolder) {
    return OpenOrCreateStore(StateStorePath(programFolder), kStateStorePassword, FillNewStateStore);
}

}  // namespace tesseron
