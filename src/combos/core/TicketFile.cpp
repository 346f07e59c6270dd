#include "combos/core/TicketFile.h"

#include "common/ReplaceFile.h"

namespace tesseron {

bool WriteShownTickets(std::ostream& out, const CombinationList& list, const TicketLineFormat& format) {
    constexpr std::size_t kFlushSize = 1 << 16;
    std::string buffer;
    buffer.reserve(kFlushSize + 256);
    list.VisitShown(1, list.ShownCount(), [&](std::int64_t ticket, const TicketNumbers& numbers) {
        AppendTicketLine(buffer, ticket, numbers, format);
        buffer += "\r\n";
        if (buffer.size() >= kFlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    });
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::expected<void, TicketFileError> SaveShownTickets(const std::filesystem::path& file, const CombinationList& list,
                                                      const TicketLineFormat& format) {
    auto written = ReplaceFile(file, [&](std::ostream& out) { return WriteShownTickets(out, list, format); });
    if (!written) return std::unexpected(TicketFileError{written.error()});
    return {};
}

}  // namespace tesseron
