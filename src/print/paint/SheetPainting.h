#pragma once
// The painting of the analysis window's printouts: a statistics table over as many pages as
// it needs, its column headings on every page, and a chart on a page of its own. Shared by
// the preview, the printer and the PDF, like the ticket pages (PrintPainting.h).

#include "print/core/TableLayout.h"
#include "print/paint/PrintPainting.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <variant>

class QPainter;
class QPagedPaintDevice;

namespace tesseron {

// One page of the table: title and date, the column headings, the page's rows, "page 2 of 7".
void PaintTablePage(QPainter& painter, double dotsPerMm, PaperArea paper, const TableLayout& layout,
                    const PrintTable& table, std::int64_t page);

// Every page of the table; false when the painter could not begin or `cancel` was set.
bool PaintTable(QPagedPaintDevice& device, const PrintTable& table, const std::atomic<bool>* cancel = nullptr,
                const PaintProgress& progress = {});

// A chart as one page: title and date above the picture, which fills the width (or the
// height) of the page at its own proportions.
struct PrintChart {
    std::string title;
    std::string date;
    QImage picture;
};
bool PaintChart(QPagedPaintDevice& device, const PrintChart& chart);

// What the analysis window hands over to print: its table or its chart.
using PrintSheet = std::variant<PrintTable, PrintChart>;

}  // namespace tesseron
