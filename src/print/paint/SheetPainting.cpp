/*
 * Paints the analysis window's printouts onto a paged device: a table spread over as many pages as
 * its layout gives, and a chart on one page. Every position comes in millimetres and is multiplied
 * by dots per millimetre, which is the device's horizontal logical DPI divided by 25.4; 300 dpi
 * gives about 11.81. PaintTable computes the layout once, begins one painter and calls
 * PaintTablePage for each page, checking `cancel` before each page and reporting progress after
 * it. PaintChart draws the same heading and then the picture scaled into the room below it.
 */
#include "print/paint/SheetPainting.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>

namespace tesseron {

namespace {

// Scales each of the four millimetre values separately; at 10 dots/mm the rectangle (5, 8, 20, 7)
// becomes (50, 80, 200, 70).
QRectF MmRect(double dotsPerMm, double x, double y, double width, double height) {
    return QRectF(x * dotsPerMm, y * dotsPerMm, width * dotsPerMm, height * dotsPerMm);
}

// The pixel size is the text height in dots, truncated and held at 1 or more so a tiny height
// never yields 0; 4.2 mm at 11.81 dots/mm gives 49.
QFont FontOf(double dotsPerMm, double heightMm, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(heightMm * dotsPerMm)));
    font.setBold(bold);
    return font;
}

// The title at the left and the date at the right over a rule, as on the ticket pages.
void PaintHeading(QPainter& painter, double dotsPerMm, PaperArea paper, const std::string& title,
                  const std::string& date) {
    painter.setPen(Qt::black);
    painter.setFont(FontOf(dotsPerMm, 4.2, true));
    // Title and date share one 7 mm band from the top edge and are pushed to opposite sides, so a
    // long title can run into the date.
    painter.drawText(MmRect(dotsPerMm, 0, 0, paper.width, 7), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(title));
    painter.setFont(FontOf(dotsPerMm, 3.0));
    painter.drawText(MmRect(dotsPerMm, 0, 0, paper.width, 7), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(date));
    // The rule is 1 mm under the text band and spans the whole paper width, unlike the table
    // rules, which span only the columns.
    painter.drawLine(QPointF(0, 8 * dotsPerMm), QPointF(paper.width * dotsPerMm, 8 * dotsPerMm));
}

// One row of cells; a text too long for its cell is cut at the cell's edge, never drawn over
// its neighbour.
void PaintRow(QPainter& painter, double dotsPerMm, const TableLayout& layout, double top,
              const std::vector<std::string>& cells) {
    // Stops at whichever runs out first: a row with fewer cells leaves its last columns blank, and
    // extra cells are dropped.
    for (std::size_t column = 0; column < layout.columnWidth.size() && column < cells.size(); ++column) {
        const QRectF cell =
            MmRect(dotsPerMm, layout.columnLeft[column], top, layout.columnWidth[column], layout.rowHeight);
        // The half-millimetre inset on each side keeps neighbouring texts apart, and
        // TextSingleLine draws a newline in a cell as a space.
        painter.drawText(cell.adjusted(0.5 * dotsPerMm, 0, -0.5 * dotsPerMm, 0),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(cells[column]));
    }
}

}  // namespace

void PaintTablePage(QPainter& painter, double dotsPerMm, PaperArea paper, const TableLayout& layout,
                    const PrintTable& table, std::int64_t page) {
    // Saving here and restoring at the end returns the caller's pen, font and clip after each
    // page; the clip keeps drawing inside the printable area.
    painter.save();
    painter.setClipRect(MmRect(dotsPerMm, 0, 0, paper.width, paper.height));
    PaintHeading(painter, dotsPerMm, paper, table.title, table.date);
    double width = 0.0;
    // The band and each rule are as wide as the sum of the column widths, not the paper.
    for (const double column : layout.columnWidth) width += column;
    // The column headings on a grey band, repeated on every page.
    painter.fillRect(MmRect(dotsPerMm, 0, layout.HeaderTop(), width, layout.rowHeight), QColor(225, 225, 225));
    painter.setFont(FontOf(dotsPerMm, layout.textHeight, true));
    PaintRow(painter, dotsPerMm, layout, layout.HeaderTop(), table.headings);
    painter.setFont(FontOf(dotsPerMm, layout.textHeight));
    QPen rule(QColor(170, 170, 170));
    rule.setWidthF(0.1 * dotsPerMm);
    // Rows are indexed without a bounds check, so FirstRow and RowsOn must together stay within
    // table.rows.
    const std::int64_t first = layout.FirstRow(page);
    const int rows = layout.RowsOn(page);
    for (int line = 0; line < rows; ++line) {
        const double top = layout.RowTop(line);
        // The pen goes back to black before each row's text because the grey rule pen was set
        // after the row before.
        painter.setPen(Qt::black);
        PaintRow(painter, dotsPerMm, layout, top, table.rows[static_cast<std::size_t>(first + line)]);
        painter.setPen(rule);
        painter.drawLine(QPointF(0, (top + layout.rowHeight) * dotsPerMm),
                         QPointF(width * dotsPerMm, (top + layout.rowHeight) * dotsPerMm));
    }
    painter.setPen(Qt::black);
    // 10 points at 25.4/72 mm per point, times 0.75, makes a foot text about 2.65 mm high.
    painter.setFont(FontOf(dotsPerMm, 10 * 25.4 / 72.0 * 0.75));
    painter.drawText(MmRect(dotsPerMm, 0, paper.height - layout.footHeight, paper.width, layout.footHeight),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QString::fromStdString(table.pageFormat).arg(page + 1).arg(layout.pages));
    painter.restore();
}

bool PaintTable(QPagedPaintDevice& device, const PrintTable& table, const std::atomic<bool>* cancel,
                const PaintProgress& progress) {
    const PaperArea paper = PaperOf(device);
    const TableLayout layout = ComputeTableLayout(table, paper);
    QPainter painter;
    // When the painter cannot begin, nothing is drawn and false is returned before the loop.
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (std::int64_t page = 0; page < layout.pages; ++page) {
        // A cancel set during a page takes effect before the next one; the painter is ended first
        // so the device is not left with an open painter.
        if (cancel != nullptr && cancel->load()) {
            painter.end();
            return false;
        }
        // A new page is started only between pages: the device already has its first page, and
        // calling newPage for page 0 would leave it blank.
        if (page > 0) device.newPage();
        PaintTablePage(painter, dotsPerMm, paper, layout, table, page);
        if (progress) progress(page + 1, layout.pages);
    }
    // The result of end() is returned, so a failure while finishing also reads as false.
    return painter.end();
}

bool PaintChart(QPagedPaintDevice& device, const PrintChart& chart) {
    const PaperArea paper = PaperOf(device);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    PaintHeading(painter, dotsPerMm, paper, chart.title, chart.date);
    // A null picture leaves a page with only the heading.
    if (!chart.picture.isNull()) {
        // The picture's room starts 12 mm down, 4 mm under the heading's rule, and runs to the
        // foot of the paper.
        const QRectF room = MmRect(dotsPerMm, 0, 12, paper.width, paper.height - 12);
        QSizeF size = QSizeF(chart.picture.size()).scaled(room.size(), Qt::KeepAspectRatio);
        // Centred across the width and held to the top of the room; a 1000x500 picture in a
        // 190x275 mm room becomes 190x95 mm.
        const QRectF target(room.left() + (room.width() - size.width()) / 2, room.top(), size.width(), size.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, chart.picture);
    }
    return painter.end();
}

}  // namespace tesseron
