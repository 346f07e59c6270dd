/*
 * Paints a PrintDocument onto any paged Qt device, turning the millimetre layouts into device dots
 * through dotsPerMm. PaintDocument computes the layouts, then paints each page with the list or
 * slip painter. Between pages it checks the cancel flag and reports progress. WritePdfPages sets
 * up an A4 PDF writer that streams into the file ReplaceFile provides. The headless helpers give
 * the command-line tool an offscreen GUI application so that text can be painted without a
 * display.
 */
#include "print/paint/PrintPainting.h"

#include "common/ReplaceFile.h"

#include <QFont>
#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QString>

#include <ostream>

namespace tesseron {

namespace {

// A point is 1/72 inch, and an inch is 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QRectF MmRect(double dotsPerMm, double x, double y, double width, double height) {
    // At 300 dpi, dotsPerMm is about 11.81, so a 10 mm length becomes about 118 dots.
    return QRectF(x * dotsPerMm, y * dotsPerMm, width * dotsPerMm, height * dotsPerMm);
}

// A font whose letters are `heightMm` high on any device.
QFont FontOf(double dotsPerMm, double heightMm, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Setting the size in pixels from millimetres keeps letters the same physical height at any
    // resolution. The size is at least one pixel.
    font.setPixelSize(std::max(1, static_cast<int>(heightMm * dotsPerMm)));
    font.setBold(bold);
    return font;
}

QString PageText(const PrintDocument& document, std::int64_t page, std::int64_t pages) {
    // QString::arg fills %1 first and then %2. Page 0 of 3 therefore reads "page 1 of 3", since
    // pages are counted from 1 on paper.
    return QString::fromStdString(document.pageFormat).arg(page + 1).arg(pages);
}

void PaintFoot(QPainter& painter, double dotsPerMm, PaperArea paper, double footHeight, const PrintDocument& document,
               std::int64_t page, std::int64_t pages) {
    // A 10-point size at three quarters is about 2.6 mm high.
    painter.setFont(FontOf(dotsPerMm, 10 * kMmPerPoint * 0.75));
    painter.drawText(MmRect(dotsPerMm, 0, paper.height - footHeight, paper.width, footHeight),
                     Qt::AlignHCenter | Qt::AlignBottom, PageText(document, page, pages));
}

// A QIODevice over the stream ReplaceFile hands out, so that the PDF goes to the disk as it is
// made instead of gathering in memory.
class StreamDevice final : public QIODevice {
public:
    // The device opens itself write-only at once, so the PDF writer can write to it without a
    // further open call.
    explicit StreamDevice(std::ostream& out) : out_(out) { open(QIODevice::WriteOnly); }
    // Being sequential tells Qt the device cannot seek back.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        out_.write(data, static_cast<std::streamsize>(length));
        // Once the stream has failed, -1 reports the write error to Qt.
        return out_ ? length : -1;
    }

private:
    std::ostream& out_;
};

}  // namespace

PaperArea PaperOf(const QPagedPaintDevice& device) {
    // The paint rect is the page less its margins. For the A4 page with 10 mm margins set below,
    // that is 190 by 277 mm, the same as the PaperArea defaults.
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    return PaperArea{area.width(), area.height()};
}

// The same layout calls as PaintDocument, so the count matches the pages painted.
std::int64_t PageCount(const PrintDocument& document, PaperArea paper) {
    if (document.kind == PrintKind::Slips) {
        return ComputeSlipLayout(document.tickets.Count(), document.from, document.slip, paper).pages;
    }
    return ComputeListLayout(document.tickets.Count(), paper).pages;
}

void PaintListPage(QPainter& painter, double dotsPerMm, const ListLayout& layout, const PrintDocument& document,
                   std::int64_t page) {
    const PaperArea paper{static_cast<double>(painter.device()->width()) / dotsPerMm,
                          static_cast<double>(painter.device()->height()) / dotsPerMm};
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(FontOf(dotsPerMm, 4.2, true));
    // The game's name and the date share one 7 mm band, left and right, with a rule under it at 8
    // mm. Lines start below at headingHeight.
    painter.drawText(MmRect(dotsPerMm, 0, 0, paper.width, 7), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(document.gameName));
    painter.setFont(FontOf(dotsPerMm, 3.0));
    painter.drawText(MmRect(dotsPerMm, 0, 0, paper.width, 7), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(document.date));
    painter.drawLine(QPointF(0, 8 * dotsPerMm), QPointF(paper.width * dotsPerMm, 8 * dotsPerMm));
    // Text is 60% of the line height, so 3 mm on 5 mm lines.
    painter.setFont(FontOf(dotsPerMm, layout.lineHeight * 0.6));
    const std::int64_t first = layout.FirstTicket(page);
    const int lines = layout.LinesOn(page);
    for (int line = 0; line < lines; ++line) {
        const Place place = layout.LinePlace(line);
        painter.drawText(MmRect(dotsPerMm, place.x, place.y, paper.width, layout.lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(document.tickets.Line(first + line)));
    }
    PaintFoot(painter, dotsPerMm, paper, layout.footHeight, document, page, layout.pages);
    painter.restore();
}

void PaintSlipPage(QPainter& painter, double dotsPerMm, const SlipLayout& layout, const PrintDocument& document,
                   std::int64_t page) {
    painter.save();
    const std::int64_t first = layout.FirstTicket(page);
    const int count = layout.TicketsOn(page);
    const QFont labelFont = FontOf(dotsPerMm, layout.labelHeight * 0.55, true);
    const QFont cellFont = FontOf(dotsPerMm, layout.cellHeight * 0.5);
    QPen grid(QColor(150, 150, 150));
    grid.setWidthF(0.15 * dotsPerMm);
    QPen mark(Qt::black);
    mark.setWidthF(0.5 * dotsPerMm);
    for (int at = 0; at < count; ++at) {
        const std::int64_t ticket = first + at;
        // Every ticket gets its label "(n)" above a grey grid of the whole pool. Marks are drawn
        // after the grid, so they lie on top of it.
        const Place panel = layout.PanelPlace(ticket);
        painter.setPen(Qt::black);
        painter.setFont(labelFont);
        painter.drawText(MmRect(dotsPerMm, panel.x, panel.y, layout.panelWidth, layout.labelHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(%1)").arg(ticket + 1));
        painter.setFont(cellFont);
        for (int number = 1; number <= layout.from; ++number) {
            // Because `number` runs over 1..from, CellPlace returns a place here.
            const Place cell = *layout.CellPlace(panel, number);
            const QRectF box = MmRect(dotsPerMm, cell.x, cell.y, layout.cellWidth, layout.cellHeight);
            painter.setPen(grid);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            painter.drawText(box, Qt::AlignCenter, QString::number(number));
        }
        painter.setPen(mark);
        for (const std::uint8_t number : document.tickets.Numbers(ticket)) {
            const auto cell = layout.CellPlace(panel, number);
            // A number outside the pool gets no mark.
            if (!cell) continue;
            const QRectF box = MmRect(dotsPerMm, cell->x, cell->y, layout.cellWidth, layout.cellHeight)
                                   .adjusted(0.8 * dotsPerMm, 0.6 * dotsPerMm, -0.8 * dotsPerMm, -0.6 * dotsPerMm);
            switch (layout.mark) {
                case MarkShape::Cross:
                    painter.setBrush(Qt::NoBrush);
                    painter.drawLine(box.topLeft(), box.bottomRight());
                    painter.drawLine(box.topRight(), box.bottomLeft());
                    break;
                case MarkShape::Box:
                    painter.setBrush(Qt::black);
                    painter.drawRect(box);
                    break;
                case MarkShape::Dot:
                    painter.setBrush(Qt::black);
                    painter.drawEllipse(box);
                    break;
            }
        }
    }
    painter.restore();
}

bool PaintDocument(QPagedPaintDevice& device, const PrintDocument& document, const std::atomic<bool>* cancel,
                   const PaintProgress& progress) {
    const PaperArea paper = PaperOf(device);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Dots per millimetre come from the device's resolution: 300 dpi gives about 11.81.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const ListLayout list = ComputeListLayout(document.tickets.Count(), paper);
    const SlipLayout slips = ComputeSlipLayout(document.tickets.Count(), document.from, document.slip, paper);
    // Both layouts are computed, but only the one that matches the kind decides the pages and the
    // painting.
    const std::int64_t pages = document.kind == PrintKind::Slips ? slips.pages : list.pages;
    for (std::int64_t page = 0; page < pages; ++page) {
        // Cancel is checked before each page. The painter is ended and false returned, so the
        // caller sees the painting as not done.
        if (cancel != nullptr && cancel->load()) {
            painter.end();
            return false;
        }
        // The device starts on a page, so a new page is needed only from the second one on.
        if (page > 0) device.newPage();
        if (document.kind == PrintKind::Slips) {
            PaintSlipPage(painter, dotsPerMm, slips, document, page);
        } else {
            PaintListPage(painter, dotsPerMm, list, document, page);
        }
        // Progress reports the pages done so far and the total, after each page.
        if (progress) progress(page + 1, pages);
    }
    return painter.end();
}

void UsePrintPage(QPagedPaintDevice& device) {
    // A4 portrait with 10 mm margins on every side, which gives the 190 by 277 mm printable area.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
}

std::expected<void, std::string> WritePdfPages(const std::filesystem::path& target, const std::string& title,
                                               const std::function<bool(QPagedPaintDevice&)>& paint) {
    return ReplaceFile(target, [&](std::ostream& out) {
        StreamDevice stream(out);
        QPdfWriter writer(&stream);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Tesseron Lottery"));
        writer.setTitle(QString::fromStdString(title));
        UsePrintPage(writer);
        // The write succeeds only if the painting finished and the output stream is still good
        // after it.
        return paint(writer) && static_cast<bool>(out);
    });
}

std::expected<void, std::string> WritePrintPdf(const PrintDocument& document, const std::filesystem::path& target,
                                               const std::atomic<bool>* cancel, const PaintProgress& progress) {
    return WritePdfPages(target, document.gameName,
                         [&](QPagedPaintDevice& device) { return PaintDocument(device, document, cancel, progress); });
}

void EnsureHeadlessGuiApplication() {
    // Painting text needs a GUI application object; the tool has none, and no display.
    static int argc = 3;
    static char name[] = "tesseron-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

PrintPdfWriter HeadlessPrintPdfWriter() {
    // Each call first makes sure the GUI application exists, then writes the PDF with neither
    // cancel nor progress.
    return [](const PrintDocument& document, const std::filesystem::path& target) {
        EnsureHeadlessGuiApplication();
        return WritePrintPdf(document, target);
    };
}

}  // namespace tesseron
