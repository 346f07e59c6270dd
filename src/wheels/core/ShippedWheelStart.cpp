/*
 * Turns a job that equals an item of the shipped matrix lists into a ready start cover.
 * MatchingWheelItem finds the item by ticket size, drawn-among count, guarantee and count of
 * numbers, and a job with keys never matches. ShippedWheelStart then reads that item's table from
 * the first folder holding its file and maps each 1-based position onto the job's numbers sorted
 * ascending.
 */
#include "wheels/core/ShippedWheelStart.h"

#include "combos/core/WheelTable.h"

#include <algorithm>
#include <system_error>

namespace tesseron {

std::optional<WheelItem> MatchingWheelItem(const WheelJob& job) {
    if (!job.keys.empty()) return std::nullopt;
    const int count = static_cast<int>(job.numbers.size());
    // The first list that matches is used; later lists are not consulted.
    for (const WheelList& list : WheelLists()) {
        if (list.ticketSize == job.ticketSize && list.drawnAmong == job.drawnAmong &&
            list.guaranteed == job.guaranteed && list.HasWheelSize(count)) {
            return WheelItem{list, count};
        }
    }
    return std::nullopt;
}

std::optional<WheelTickets> ShippedWheelStart(const WheelJob& job, std::span<const std::filesystem::path> incFolders) {
    const auto item = MatchingWheelItem(job);
    if (!item) return std::nullopt;
    for (const auto& folder : incFolders) {
        const auto file = folder / item->FileName();
        std::error_code error;
        // An error from the existence test counts as absent, so the next folder is tried.
        if (!std::filesystem::exists(file, error)) continue;
        const auto positions = ReadWheelTable(file, job.ticketSize, item->wheelSize);
        // A file that exists but cannot be read ends the attempt: later folders are not tried.
        if (!positions) return std::nullopt;
        std::vector<int> numbers = job.numbers;
        std::sort(numbers.begin(), numbers.end());
        WheelTickets tickets;
        tickets.reserve(positions->size());
        for (const auto& line : *positions) {
            std::vector<int> ticket;
            for (std::size_t i = 0; i < line.size() && i < static_cast<std::size_t>(job.ticketSize); ++i) {
                const int position = line[i];
                // Position 1 is the smallest number: with numbers {30, 7, 12}, positions 1 and 3
                // give 7 and 30.
                ticket.push_back(numbers[static_cast<std::size_t>(position - 1)]);
            }
            std::sort(ticket.begin(), ticket.end());
            tickets.push_back(std::move(ticket));
        }
        return tickets;
    }
    return std::nullopt;
}

}  // namespace tesseron
