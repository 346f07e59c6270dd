/*
 * Maps ticket counts to pages of kTicketsPerPage and turns the number typed in the page box into a
 * page move. Fractional pages are allowed, and 0 disables every button.
 */
#include "combos/core/PageArithmetic.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cstdio>

namespace tesseron {

std::int64_t PageCount(std::int64_t ticketCount) {
    if (ticketCount <= 0) return 0;
    // Ceiling division: 1001 tickets give (1001 + 999) / 1000 = 2 pages.
    return (ticketCount + kTicketsPerPage - 1) / kTicketsPerPage;
}

PageTickets TicketsOnPage(double page, std::int64_t ticketCount) {
    if (!(page >= 1.0)) page = 1.0;  // also catches NaN
    // Page 2.5 gives first = 1000 * 1.5 = 1500, so it shows tickets 1501..2500.
    const std::int64_t first = RoundHalfEven(static_cast<double>(kTicketsPerPage) * (page - 1.0));
    const std::int64_t last = std::min(ticketCount, first + kTicketsPerPage);
    // A page past the end gives an empty range rather than last < first: page 5 of 2500 tickets
    // gives {4000, 4000}.
    return PageTickets{first, std::max(first, last)};
}

namespace {
// A typed page below 1 (or a step below it) shows page 1 and the box says so.
double AtLeastFirstPage(double page) { return page >= 1.0 ? page : 1.0; }
}  // namespace

std::optional<PageMove> PreviousPage(double typed) {
    // typed == 1 is the first page, and there is nothing before it.
    if (typed == 0 || typed - 1 == 0) return std::nullopt;
    const double page = AtLeastFirstPage(typed - 1);
    return PageMove{page, page};
}

std::optional<PageMove> NextPage(double typed, std::int64_t pageCount) {
    // The negated comparison refuses the last page and beyond, and also NaN.
    if (typed == 0 || !(typed < static_cast<double>(pageCount))) return std::nullopt;
    const double page = AtLeastFirstPage(typed + 1);
    return PageMove{page, page};
}

std::optional<PageMove> GoToPage(double typed, std::int64_t pageCount) {
    if (typed == 0) return std::nullopt;
    const double pages = static_cast<double>(pageCount);
    // Past the end, the last page is shown and written back into the box. With 0 pages the page
    // shown is 1 while the box reads 0.
    if (typed > pages) return PageMove{AtLeastFirstPage(pages), pages};
    if (typed < 1.0) return PageMove{1.0, 1.0};
    return PageMove{typed, std::nullopt};
}

std::string PageText(double page) {
    char text[32];
    // "%.15g" drops trailing zeros, so 3.0 prints as "3".
    std::snprintf(text, sizeof text, "%.15g", page);
    return text;
}

}  // namespace tesseron
