#pragma once
// One print job as the painting receives it: the tickets, the layout chosen, the slip
// settings and the texts of the heading, so that the dialog, its PDF and the command line
// paint the same pages from the same values.

#include "print/core/PrintLayout.h"
#include "print/core/PrintTickets.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

namespace tesseron {

enum class PrintKind { List, Slips };

struct PrintDocument {
    PrintTickets tickets;
    PrintKind kind = PrintKind::List;
    int from = 49;  // the game's pool, for the slip grid
    SlipSettings slip;
    std::string gameName;                      // heading of every page
    std::string date;                          // "2026-12-13"
    std::string pageFormat = "page %1 of %2";  // the page number at the foot (language table: printpage)
};

// Writes the document's pages as a PDF to `target` through ReplaceFile; the error names the
// file and the cause. Implemented with Qt by the painting library; a tool built without it
// has none.
using PrintPdfWriter =
    std::function<std::expected<void, std::string>(const PrintDocument&, const std::filesystem::path&)>;

}  // namespace tesseron
