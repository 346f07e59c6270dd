/*
 * Works out where printed tickets go. ComputeListLayout and ComputeSlipLayout fill a layout from
 * the ticket count, the pool and the printable area, and painting then asks that layout which
 * tickets a page holds and where each panel and cell sits. Two helpers are shared by both layouts:
 * ceiling division for pages, and a count of how many items fit in a length.
 */
#include "print/core/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace tesseron {

namespace {

// Ceiling division, except that no items still gives one page, so an empty list prints its
// heading. For example, 13 items at 5 a page give (13 + 4) / 5 = 3 pages.
std::int64_t PagesFor(std::int64_t items, std::int64_t perPage) {
    if (items <= 0) return 1;
    return (items + perPage - 1) / perPage;
}

int Fitting(double room, double each, double gap) {
    // n items with n - 1 gaps: n * each + (n - 1) * gap <= room.
    const double count = std::floor((room + gap) / (each + gap) + 1e-9);
    return static_cast<int>(std::max(1.0, count));
}

}  // namespace

ListLayout ComputeListLayout(std::int64_t tickets, PaperArea paper, double lineHeight) {
    ListLayout layout;
    layout.tickets = std::max<std::int64_t>(tickets, 0);
    layout.lineHeight = lineHeight;
    // With the defaults this is 277 - 14 - 8 = 255 mm, which holds 51 lines of 5 mm.
    const double room = paper.height - layout.headingHeight - layout.footHeight;
    layout.linesPerPage = Fitting(room, lineHeight, 0.0);
    layout.pages = PagesFor(layout.tickets, layout.linesPerPage);
    return layout;
}

int ListLayout::LinesOn(std::int64_t page) const {
    const std::int64_t left = tickets - FirstTicket(page);
    // The last page holds the remainder, and a page past the end holds zero.
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, linesPerPage));
}

SlipLayout ComputeSlipLayout(std::int64_t tickets, int from, const SlipSettings& settings, PaperArea paper) {
    SlipLayout layout;
    layout.tickets = std::max<std::int64_t>(tickets, 0);
    layout.from = std::max(from, 1);
    int columns = settings.columns > 0 ? settings.columns : 10;
    // A pool over 100 widens the rows so there are at most ten of them. For example, 120 numbers
    // give (120 + 9) / 10 = 12 columns.
    if (layout.from > 100) columns = std::max(columns, (layout.from + 9) / 10);  // at most ten rows
    // There are never more columns than numbers, so a pool of 6 is one row of 6. For 49 numbers in
    // 10 columns, the ceiling gives 5 rows.
    layout.columns = std::min(columns, layout.from);
    layout.rows = (layout.from + layout.columns - 1) / layout.columns;
    layout.panelWidth = layout.columns * layout.cellWidth;
    // This overwrites the default height: with 49 numbers it is 5 + 5 * 5 = 30 mm.
    layout.panelHeight = layout.labelHeight + layout.rows * layout.cellHeight;
    layout.offsetX = settings.offsetX;
    layout.offsetY = settings.offsetY;
    layout.mark = settings.mark;
    const int fitAcross = Fitting(paper.width, layout.panelWidth, layout.panelGap);
    // The panels asked for are limited by what fits across. Five panels 60 mm wide fit only 3 on
    // 190 mm.
    layout.panelsPerSlip = std::clamp(settings.panels, 1, fitAcross);
    layout.slipHeight = layout.panelHeight;
    // A slip is one panel high, so 277 mm holds floor(285 / 38) = 7 slips of 30 mm with 8 mm gaps.
    layout.slipsPerPage = Fitting(paper.height, layout.slipHeight, layout.slipGap);
    layout.slips = PagesFor(layout.tickets, layout.panelsPerSlip);
    layout.pages = PagesFor(layout.tickets, layout.TicketsPerPage());
    return layout;
}

int SlipLayout::TicketsOn(std::int64_t page) const {
    const std::int64_t left = tickets - FirstTicket(page);
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, TicketsPerPage()));
}

Place SlipLayout::PanelPlace(std::int64_t ticket) const {
    // A ticket's position within its page picks the slip (its row) and the panel (its column).
    // With 3 panels and 7 slips, a page holds 21 tickets; ticket 25 is 4th on its page, so slip 1
    // and panel 1, at offsetX + 63 and offsetY + 38.
    const std::int64_t onPage = ticket % TicketsPerPage();
    const auto slip = static_cast<int>(onPage / panelsPerSlip);
    const auto panel = static_cast<int>(onPage % panelsPerSlip);
    return {offsetX + panel * (panelWidth + panelGap), offsetY + slip * (slipHeight + slipGap)};
}

std::optional<Place> SlipLayout::CellPlace(Place panel, int number) const {
    if (number < 1 || number > from) return std::nullopt;
    const int index = number - 1;
    // Cells run row by row under the label. Number 23 in 10 columns is index 22, so column 2 and
    // row 2, at x + 12 and y + 5 + 10.
    return Place{panel.x + (index % columns) * cellWidth, panel.y + labelHeight + (index / columns) * cellHeight};
}

}  // namespace tesseron
