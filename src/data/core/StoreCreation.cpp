#include "data/core/StoreCreation.h"

#include <system_error>
#include <unistd.h>

namespace tesseron {

DbResult<Database> OpenOrCreateStore(const std::filesystem::path& file, std::string_view key,
                                     const StoreFiller& fill) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        std::filesystem::create_directories(file.parent_path(), error);
        std::filesystem::path temporary = file;
        temporary += ".new-" + std::to_string(::getpid());
        std::filesystem::remove(temporary, error);
        {
            auto created = Database::Open(temporary, key, Database::OpenMode::CreateIfMissing);
            if (!created) return std::unexpected(created.error());
            auto filled = created->InTransaction([&] { return fill(*created); });
            if (!filled) {
                std::filesystem::remove(temporary, error);
                return std::unexpected(filled.error());
            }
        }
        std::filesystem::rename(temporary, file, error);
        if (error) {
            std::filesystem::remove(temporary, error);
            // Another process may have created it in the meantime; opening below tells.
        }
    }
    return Database::Open(file, key, Database::OpenMode::MustExist);
}

}  // namespace tesseron
