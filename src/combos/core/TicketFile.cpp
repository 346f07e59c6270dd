/*
 * Formats the shown tickets block by block into a string buffer. The buffer is written to the
 * stream whenever it passes the flush size. Before each block the writer checks the cancel flag,
 * and after each block it checks the stream and reports progress. The save wraps this writer in a
 * whole-file replacement and turns a failure into an error that says whether cancellation caused
 * it.
 */
#include "combos/core/TicketFile.h"

#include "common/ReplaceFile.h"

#include <algorithm>

namespace tesseron {

namespace {
// Lines between two looks at the cancel flag: small enough that Cancel answers at once, large
// enough that the look costs nothing against the formatting.
constexpr std::int64_t kLinesPerBlock = 1 << 16;

bool Cancelled(const TicketSaveControl& control) {
    return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed);
}
}  // namespace

bool WriteShownTickets(std::ostream& out, const CombinationList& list, const TicketLineFormat& format,
                       const TicketSaveControl& control) {
    constexpr std::size_t kFlushSize = 1 << 16;
    std::string buffer;
    buffer.reserve(kFlushSize + 256);
    const std::int64_t total = list.ShownCount();
    // With 100000 shown tickets the blocks are 1..65536 and 65537..100000; with none the loop is
    // skipped and only an empty tail is written before the flush.
    for (std::int64_t first = 1; first <= total; first += kLinesPerBlock) {
        if (Cancelled(control)) return false;
        const std::int64_t last = std::min(total, first + kLinesPerBlock - 1);
        list.VisitShown(first, last, [&](std::int64_t ticket, const TicketNumbers& numbers) {
            AppendTicketLine(buffer, ticket, numbers, format);
            buffer += "\r\n";
            if (buffer.size() >= kFlushSize) {
                out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                buffer.clear();
            }
        });
        if (!out) return false;
        if (control.progress) control.progress(last, total);
    }
    // A cancel raised during the last block still stops the save before the rest of the buffer
    // reaches the stream.
    if (Cancelled(control)) return false;
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::expected<std::int64_t, TicketFileError> SaveShownTickets(const std::filesystem::path& file,
                                                              const CombinationList& list,
                                                              const TicketLineFormat& format,
                                                              const TicketSaveControl& control) {
    auto written = ReplaceFile(file, [&](std::ostream& out) { return WriteShownTickets(out, list, format, control); });
    // The flag is read again here, so a failure counts as cancelled whenever the flag is up by
    // then.
    if (!written) return std::unexpected(TicketFileError{written.error(), Cancelled(control)});
    return list.ShownCount();
}

}  // namespace tesseron
