#include "print/core/PrintLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tesseron {
namespace {

constexpr PaperArea kA4{190.0, 277.0};
constexpr std::int64_t kFourteenMillion = 13'983'816;  // every 6-of-49 ticket

TEST(PrintLayout, listPagesHoldEveryTicketOnceAndStayOnThePaper) {
    for (const std::int64_t tickets : {std::int64_t{1}, std::int64_t{5}, std::int64_t{51}, kFourteenMillion}) {
        SCOPED_TRACE(tickets);
        const ListLayout layout = ComputeListLayout(tickets, kA4);
        // 277 mm less heading and foot, 5 mm lines.
        EXPECT_EQ(layout.linesPerPage, 51);
        EXPECT_EQ(layout.pages, (tickets + 50) / 51);
        std::int64_t sum = 0;
        for (std::int64_t page : {std::int64_t{0}, layout.pages - 1}) sum += layout.LinesOn(page);
        if (layout.pages == 1) sum /= 2;
        EXPECT_EQ(sum, layout.pages == 1 ? tickets : layout.linesPerPage + (tickets - (layout.pages - 1) * 51));
        EXPECT_EQ(layout.PageOfTicket(tickets - 1), layout.pages - 1);
        EXPECT_EQ(layout.LinesOn(layout.pages), 0);
        const Place last = layout.LinePlace(layout.linesPerPage - 1);
        EXPECT_LE(last.y + layout.lineHeight, kA4.height - layout.footHeight + 1e-9);
        EXPECT_GE(layout.LinePlace(0).y, layout.headingHeight);
    }
    EXPECT_EQ(ComputeListLayout(kFourteenMillion, kA4).pages, 274'193);
}

TEST(PrintLayout, emptyListAndTinyPaperStillGiveOnePageOfAtLeastOneLine) {
    EXPECT_EQ(ComputeListLayout(0, kA4).pages, 1);
    EXPECT_EQ(ComputeListLayout(0, kA4).LinesOn(0), 0);
    const ListLayout tiny = ComputeListLayout(3, PaperArea{50.0, 10.0});
    EXPECT_EQ(tiny.linesPerPage, 1);
    EXPECT_EQ(tiny.pages, 3);
}

struct SlipCase {
    int from;
    int match;
    int columns;
    int rows;
};

TEST(PrintLayout, slipGridsCoverThePoolInRowsOfTen) {
    // 4 to 7 numbers a ticket, pools up to 80; the ticket's count does not change the grid.
    const SlipCase cases[] = {{20, 4, 10, 2}, {35, 5, 10, 4}, {49, 6, 10, 5},
                              {80, 7, 10, 8}, {7, 4, 7, 1},   {45, 6, 10, 5}};
    for (const SlipCase& c : cases) {
        SCOPED_TRACE(c.from);
        for (const std::int64_t tickets : {std::int64_t{1}, std::int64_t{5}, kFourteenMillion}) {
            const SlipLayout layout = ComputeSlipLayout(tickets, c.from, SlipSettings{}, kA4);
            EXPECT_EQ(layout.columns, c.columns);
            EXPECT_EQ(layout.rows, c.rows);
            // Every cell of the pool is inside its panel, and no two cells share a place.
            const Place panel{0.0, 0.0};
            for (int number = 1; number <= c.from; ++number) {
                const auto cell = layout.CellPlace(panel, number);
                ASSERT_TRUE(cell.has_value());
                EXPECT_LE(cell->x + layout.cellWidth, layout.panelWidth + 1e-9);
                EXPECT_LE(cell->y + layout.cellHeight, layout.panelHeight + 1e-9);
                if (number > 1) {
                    const auto before = layout.CellPlace(panel, number - 1);
                    EXPECT_FALSE(before->x == cell->x && before->y == cell->y);
                }
            }
            EXPECT_FALSE(layout.CellPlace(panel, 0).has_value());
            EXPECT_FALSE(layout.CellPlace(panel, c.from + 1).has_value());
            // Pages: every ticket has one, the last page holds the rest.
            EXPECT_EQ(layout.pages, (tickets + layout.TicketsPerPage() - 1) / layout.TicketsPerPage());
            EXPECT_EQ(layout.PageOfTicket(tickets - 1), layout.pages - 1);
            EXPECT_EQ(layout.TicketsOn(layout.pages - 1), tickets - (layout.pages - 1) * layout.TicketsPerPage());
            // The last panel of a full page is still on the paper.
            const Place far = layout.PanelPlace(layout.TicketsPerPage() - 1);
            EXPECT_LE(far.x + layout.panelWidth, kA4.width + 1e-9);
            EXPECT_LE(far.y + layout.panelHeight, kA4.height + 1e-9);
        }
    }
}

TEST(PrintLayout, slipPlacesForSixOfFortyNine) {
    const SlipLayout layout = ComputeSlipLayout(14, 49, SlipSettings{}, kA4);
    // 10 x 6 mm panels of 60 mm with 3 mm gaps: 3 fit across 190 mm; panels 30 mm high with
    // 8 mm between slips: 7 slips down 277 mm.
    EXPECT_EQ(layout.panelsPerSlip, 3);
    EXPECT_EQ(layout.slipsPerPage, 7);
    EXPECT_EQ(layout.pages, 1);
    const Place fifth = layout.PanelPlace(4);  // second slip, second panel
    EXPECT_DOUBLE_EQ(fifth.x, 63.0);
    EXPECT_DOUBLE_EQ(fifth.y, 38.0);
    const auto cell = layout.CellPlace(fifth, 49);  // fifth row, ninth column
    ASSERT_TRUE(cell.has_value());
    EXPECT_DOUBLE_EQ(cell->x, 63.0 + 8 * 6.0);
    EXPECT_DOUBLE_EQ(cell->y, 38.0 + 5.0 + 4 * 5.0);
}

TEST(PrintLayout, slipSettingsMoveEveryPlaceAndLimitThePanels) {
    SlipSettings settings;
    settings.panels = 2;
    settings.offsetX = 1.5;
    settings.offsetY = -2.0;
    settings.columns = 7;  // a slip printed in rows of seven
    const SlipLayout layout = ComputeSlipLayout(5, 49, settings, kA4);
    EXPECT_EQ(layout.panelsPerSlip, 2);
    EXPECT_EQ(layout.columns, 7);
    EXPECT_EQ(layout.rows, 7);
    const Place first = layout.PanelPlace(0);
    EXPECT_DOUBLE_EQ(first.x, 1.5);
    EXPECT_DOUBLE_EQ(first.y, -2.0);
    EXPECT_EQ(layout.PanelPlace(2).x, first.x);  // the third ticket starts the second slip
    EXPECT_GT(layout.PanelPlace(2).y, first.y);
    // Asking for more panels than fit gives the ones that fit.
    settings.panels = 40;
    EXPECT_EQ(ComputeSlipLayout(5, 49, settings, kA4).panelsPerSlip, 4);
    settings.panels = 0;
    EXPECT_EQ(ComputeSlipLayout(5, 49, settings, kA4).panelsPerSlip, 1);
}

}  // namespace
}  // namespace tesseron
