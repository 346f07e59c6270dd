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
#include <functional>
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

// (pages done, pages in all), called after each page from the thread that paints.
using PaintProgress = std::function<void(std::int64_t, std::int64_t)>;

// Every page on a printer or PDF writer whose painter has not begun; false when the painter
// could not begin or `cancel` was set.
bool PaintDocument(QPagedPaintDevice& device, const PrintDocument& document, const std::atomic<bool>* cancel = nullptr,
                   const PaintProgress& progress = {});

// The page size and margins every printed page uses: A4 upright, 10 mm all round.
void UsePrintPage(QPagedPaintDevice& device);

// A PDF of the pages `paint` draws, written through ReplaceFile: when `paint` returns false
// (cancelled, or its painter failed) the target is left as it was and nothing new is kept.
std::expected<void, std::string> WritePdfPages(const std::filesystem::path& target, const std::string& title,
                                               const std::function<bool(QPagedPaintDevice&)>& paint);

// The document as an A4 PDF written through ReplaceFile.
std::expected<void, std::string> WritePrintPdf(const PrintDocument& document, const std::filesystem::path& target,
                                               const std::atomic<bool>* cancel = nullptr,
                                               const PaintProgress& progress = {});

// The Qt application object painting text needs, made on the offscreen platform when the
// program has none (the command line, core tests).
void EnsureHeadlessGuiApplication();

// WritePrintPdf for a program without a window: makes the Qt application object it needs
// (on the offscreen platform) the first time.
PrintPdfWriter HeadlessPrintPdfWriter();

}  // namespace tesseron
