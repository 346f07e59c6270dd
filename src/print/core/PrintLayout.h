#pragma once
// Where printed tickets go on paper: the list layout (numbered lines under a heading, a page
// number at the foot) and the bet-slip layout (per ticket a grid of the pool's numbers, several
// panels side by side on a slip, several slips down a page). All lengths are millimetres on
// the printable area, origin at its top left; the painting only draws at these places, so the
// dialog, the PDF and the command line put every mark at the same spot, and a test checks the
// places without a printer.

#include <cstdint>
#include <optional>

namespace tesseron {

struct PaperArea {
    double width = 190.0;   // printable width, A4 less 10 mm margins
    double height = 277.0;  // printable height
};

struct Place {
    double x = 0.0;
    double y = 0.0;
};

struct ListLayout {
    std::int64_t tickets = 0;
    double lineHeight = 5.0;
    double headingHeight = 14.0;  // the game's name and the date, and a gap under them
    double footHeight = 8.0;      // the page number
    int linesPerPage = 1;
    std::int64_t pages = 1;  // an empty list still prints one page with its heading

    std::int64_t FirstTicket(std::int64_t page) const { return page * linesPerPage; }
    // How many lines `page` holds (the last page may hold fewer).
    int LinesOn(std::int64_t page) const;
    // The top of line `line` (0-based on its page).
    Place LinePlace(int line) const { return {0.0, headingHeight + line * lineHeight}; }
    std::int64_t PageOfTicket(std::int64_t ticket) const { return ticket / linesPerPage; }
};

// As many lines a page as fit under the heading and above the foot, at least one.
ListLayout ComputeListLayout(std::int64_t tickets, PaperArea paper, double lineHeight = 5.0);

enum class MarkShape { Cross, Box, Dot };

// What a user sets per game to line the marks up with a real slip.
struct SlipSettings {
    int panels = 5;  // panels across one slip
    MarkShape mark = MarkShape::Cross;
    double offsetX = 0.0;  // millimetres, added to every place on the page
    double offsetY = 0.0;
    int columns = 0;  // numbers a grid row; 0: rows of ten (fewer for a smaller pool)
};

struct SlipLayout {
    std::int64_t tickets = 0;
    int from = 49;
    int columns = 10;
    int rows = 5;
    double cellWidth = 6.0;
    double cellHeight = 5.0;
    double panelGap = 3.0;  // between panels across a slip
    double slipGap = 8.0;   // between slips down a page (the tear line)
    double panelWidth = 60.0;
    double panelHeight = 25.0;
    double labelHeight = 5.0;  // the ticket's number over its panel
    double slipHeight = 33.0;
    int panelsPerSlip = 5;
    int slipsPerPage = 1;
    std::int64_t slips = 1;
    std::int64_t pages = 1;
    double offsetX = 0.0;
    double offsetY = 0.0;
    MarkShape mark = MarkShape::Cross;

    std::int64_t TicketsPerPage() const { return static_cast<std::int64_t>(panelsPerSlip) * slipsPerPage; }
    std::int64_t FirstTicket(std::int64_t page) const { return page * TicketsPerPage(); }
    int TicketsOn(std::int64_t page) const;
    // The top left of the panel (its label above the grid) of `ticket`, on its page.
    Place PanelPlace(std::int64_t ticket) const;
    std::int64_t PageOfTicket(std::int64_t ticket) const { return ticket / TicketsPerPage(); }
    // The top left of the cell of `number` (1..from) in a panel whose top left is `panel`;
    // nothing for a number outside the pool.
    std::optional<Place> CellPlace(Place panel, int number) const;
};

// The grid of a pool of `from` numbers with the user's settings: the panels a slip holds are
// the ones asked for, fewer when the page is too narrow for them; the slips a page holds as
// many as fit, at least one. `from` is 1..80; larger pools get wider rows.
SlipLayout ComputeSlipLayout(std::int64_t tickets, int from, const SlipSettings& settings, PaperArea paper);

}  // namespace tesseron
