#pragma once
// Pages of 1000 tickets: the page count, which tickets a page shows, and what the previous,
// next and go-to buttons do with the number typed in the page box.

#include <cstdint>
#include <optional>
#include <string>

namespace tesseron {

inline constexpr std::int64_t kTicketsPerPage = 1000;

// 0 tickets: 0 pages; 1000: 1; 1001: 2.
std::int64_t PageCount(std::int64_t ticketCount);

// The tickets a page shows: first + 1 .. last (from 1). The page may be fractional: the page
// then shows 1000 tickets from the rounded first one. A page below 1 shows page 1, instead of
// reading rows before the first ticket.
struct PageTickets {
    std::int64_t first = 0;  // tickets before the page
    std::int64_t last = 0;   // the page's last ticket
};
PageTickets TicketsOnPage(double page, std::int64_t ticketCount);

// What a page button does with p, the number in the page box: the page to show and, when the
// button rewrites the box, its new number. nullopt when the button does nothing (p is 0, or
// the step would leave the pages). A page below 1 becomes page 1, in the box as well.
struct PageMove {
    double page = 0;
    std::optional<double> boxValue;
};
std::optional<PageMove> PreviousPage(double typed);
std::optional<PageMove> NextPage(double typed, std::int64_t pageCount);
std::optional<PageMove> GoToPage(double typed, std::int64_t pageCount);

// A page number as the page box shows it: 3 -> "3", 2.5 -> "2.5".
std::string PageText(double page);

}  // namespace tesseron
