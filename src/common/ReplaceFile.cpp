#include "common/ReplaceFile.h"

#include <atomic>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace tesseron {

namespace {
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}
}  // namespace

std::expected<void, std::string> ReplaceFile(const std::filesystem::path& target,
                                             const std::function<bool(std::ostream&)>& write) {
    const std::filesystem::path temporary = TemporaryBeside(target);
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::unexpected("cannot create " + temporary.string());
        const bool complete = write(out);
        out.close();
        if (!complete || !out) {
            std::filesystem::remove(temporary, ignored);
            return std::unexpected("cannot write " + target.string());
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected("cannot replace " + target.string() + ": " + renameError.message());
    }
    return {};
}

}  // namespace tesseron
