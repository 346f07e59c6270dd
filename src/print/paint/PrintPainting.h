#pragma once
// The painting of printed pages, one function per layout, shared by the print dialog (its
// preview and the printer), its "Print to PDF" and the command line. Every place comes from
// the core layout (PrintLayout.h) in millimetres; the functions only turn them into the
// device's dots.

#include "print/core/PrintDocument.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

class QPainter;
class QPagedPaintDevice;

namespace tesseron {

// The printable area of a device, in millimetres.
PaperArea PaperOf(const QPagedPaintDevice& device);

std::int64_t PageCount(const PrintDocument& document, PaperArea paper);

// One page of the list: the game's name and the date, the page's numbered ticket lines, and
// "page 2 of 7" at the foot. `dotsPerMm` is the device's resolution.
void PaintListPage(QPainter& painter, double dotsPerMm, const ListLayout& layout, const PrintDocument& document,
                   std::int64_t page);

// One page of bet slips: per ticket its grid of 1..from with the ticket's numbers marked.
void PaintSlipPage(QPainter& painter, double dotsPerMm, const SlipLayout& layout, const PrintDocument& document,
                   std::int64_t page);

// Every page (pages `first`..`last`, 0-based, when given) on a printer or PDF writer whose
// painter has not begun; false when the painter could not begin or `cancel` was set.
bool PaintDocument(QPagedPaintDevice& device, const PrintDocument& document, const std::atomic<bool>* cancel = nullptr);

// The document as an A4 PDF written through ReplaceFile.
std::expected<void, std::string> WritePrintPdf(const PrintDocument& document, const std::filesystem::path& target);

// WritePrintPdf for a program without a window: makes the Qt application object it needs
// (on the offscreen platform) the first time.
PrintPdfWriter HeadlessPrintPdfWriter();

}  // namespace tesseron
