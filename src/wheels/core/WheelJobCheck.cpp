// The refusals of a wheel job or a repair: what cannot be asked, then what is too large to
// search on a desktop. Each names the limit it met.

#include "wheels/core/Subsets.h"
#include "wheels/core/WheelMaker.h"
#include "wheels/core/WheelPoints.h"

#include <algorithm>
#include <set>
#include <string>

namespace tesseron {

namespace {

using wheels::Binomial;

// Returns std::unexpected, which converts to any std::expected whose error type is WheelJobError,
// so each checker can return it directly.
std::unexpected<WheelJobError> Refuse(WheelJobProblem problem, std::string message) {
    return std::unexpected(WheelJobError{problem, std::move(message)});
}

// Groups the decimal digits in threes from the right. For 1234567 the size is 7, so a comma goes
// before index 1 (6 % 3 == 0) and index 4, giving "1,234,567".
std::string Text(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// The checks run in order: count of numbers, then each number in the order given, then the size
// limit. A bad or repeated number is named before too many numbers.
std::expected<void, WheelJobError> CheckNumbers(const std::vector<int>& numbers) {
    if (numbers.size() < 2) return Refuse(WheelJobProblem::kBadNumbers, "Give at least two numbers to wheel.");
    std::set<int> seen;
    for (int number : numbers) {
        if (number < 1) {
            return Refuse(WheelJobProblem::kBadNumbers,
                          "The number " + std::to_string(number) + " is below 1; numbers start at 1.");
        }
        // A repeated number is reported at its second occurrence.
        if (!seen.insert(number).second) {
            return Refuse(WheelJobProblem::kBadNumbers, "The number " + std::to_string(number) + " is given twice.");
        }
    }
    if (numbers.size() > static_cast<std::size_t>(kMostWheelNumbers)) {
        return Refuse(WheelJobProblem::kTooLarge, std::to_string(numbers.size()) + " numbers are more than the " +
                                                      std::to_string(kMostWheelNumbers) + " a wheel can hold.");
    }
    return {};
}

// The first failing test decides the refusal. The tests of meaning (kBadGuarantee) come before the
// size limits (kTooLarge), so a job that is both wrong and large is told it is wrong. Together
// they leave 1 <= T <= min(P, K) and P, K <= count.
std::expected<void, WheelJobError> CheckGuarantee(int count, int ticketSize, int drawnAmong, int guaranteed) {
    // The "T if P" text that the messages quote.
    const std::string promise = std::to_string(guaranteed) + " if " + std::to_string(drawnAmong);
    if (ticketSize < 1) {
        return Refuse(WheelJobProblem::kBadGuarantee, "A ticket must hold at least one number.");
    }
    if (guaranteed < 1) {
        return Refuse(WheelJobProblem::kBadGuarantee, "The guarantee must promise at least 1 number.");
    }
    if (guaranteed > drawnAmong) {
        return Refuse(WheelJobProblem::kBadGuarantee,
                      "The guarantee " + promise + " promises more numbers than are drawn among yours.");
    }
    if (guaranteed > ticketSize) {
        return Refuse(WheelJobProblem::kBadGuarantee, "The guarantee " + promise +
                                                          " promises more numbers than a ticket of " +
                                                          std::to_string(ticketSize) + " holds.");
    }
    if (drawnAmong > count) {
        return Refuse(WheelJobProblem::kBadGuarantee, "The guarantee " + promise + " needs at least " +
                                                          std::to_string(drawnAmong) + " numbers; " +
                                                          std::to_string(count) + " are given.");
    }
    if (ticketSize > count) {
        return Refuse(WheelJobProblem::kBadGuarantee, "A ticket of " + std::to_string(ticketSize) +
                                                          " numbers needs at least that many numbers; " +
                                                          std::to_string(count) + " are given.");
    }
    // The limits apply to the whole job's K and P, before any key reduction.
    if (ticketSize > kMostWheelTicketSize) {
        return Refuse(WheelJobProblem::kTooLarge, "Tickets of more than " + std::to_string(kMostWheelTicketSize) +
                                                      " numbers are beyond the wheel search.");
    }
    if (drawnAmong > kMostWheelDrawnAmong) {
        return Refuse(WheelJobProblem::kTooLarge, "A guarantee among more than " +
                                                      std::to_string(kMostWheelDrawnAmong) +
                                                      " drawn numbers is beyond the wheel search.");
    }
    return {};
}

// The sizes the search would hold, for the design it actually searches.
std::expected<void, WheelJobError> CheckSize(const wheels::WheelPoints& points, std::uint64_t tickets,
                                             std::uint64_t mostTickets) {
    // Counts keys and others together, because the final exact check runs on whole tickets over
    // all the numbers.
    const std::size_t count = points.keys.size() + points.others.size();
    const std::uint64_t checkWork = WheelCoverageWork(static_cast<int>(count), points.drawnAmong, points.guaranteed);
    // Either bound refuses, and the message names the check work in both cases.
    if (checkWork > kMostWheelCheckWork || Binomial(static_cast<int>(count), points.guaranteed) > kMaxIndexedSubsets) {
        return Refuse(WheelJobProblem::kTooLarge, "Checking this wheel would take " + Text(checkWork) +
                                                      " subset tests, more than the limit of " +
                                                      Text(kMostWheelCheckWork) + ".");
    }
    // A new wheel passes 0 tickets, so only a repair can be refused here.
    if (tickets > mostTickets) {
        return Refuse(WheelJobProblem::kTooLarge, Text(tickets) + " tickets are more than the limit of " +
                                                      Text(mostTickets) + " a repair starts from.");
    }
    // With keys alone one ticket is built without any search, so the design limits below do not
    // apply.
    if (points.keysAlone) return {};
    const auto& design = points.design;
    // The design's n and p are those left after the keys, so key numbers make a job smaller here.
    const std::uint64_t subsets = Binomial(design.n, design.p);
    if (subsets > kMostWheelSubsets) {
        return Refuse(WheelJobProblem::kTooLarge, "The search would have to cover " + Text(subsets) + " sets of " +
                                                      std::to_string(design.p) + " numbers, more than the limit of " +
                                                      Text(kMostWheelSubsets) + ".");
    }
    // This cannot overflow: subsets is at most kMostWheelSubsets, and C(p, t) is at most C(9, 4) =
    // 126 since p <= P <= 9, so entries stay below 400 million.
    const std::uint64_t entries = subsets * Binomial(design.p, design.t);
    if (entries > kMostWheelIndexEntries) {
        return Refuse(WheelJobProblem::kTooLarge, "The search would index " + Text(entries) +
                                                      " subsets, more than the limit of " +
                                                      Text(kMostWheelIndexEntries) + ".");
    }
    // A lower bound on any cover, so a job whose best possible wheel is already too big is refused
    // without searching.
    const std::uint64_t least = wheels::LeastBlocks(design);
    if (least > kMostWheelTickets) {
        return Refuse(WheelJobProblem::kTooLarge, "This wheel needs at least " + Text(least) +
                                                      " tickets, more than the limit of " + Text(kMostWheelTickets) +
                                                      ".");
    }
    return {};
}

}  // namespace

// Checks run in order: numbers, guarantee, keys, the key reduction, then size. The first refusal
// is returned.
std::expected<void, WheelJobError> CheckWheelJob(const WheelJob& job) {
    if (auto numbers = CheckNumbers(job.numbers); !numbers) return numbers;
    const int count = static_cast<int>(job.numbers.size());
    if (auto guarantee = CheckGuarantee(count, job.ticketSize, job.drawnAmong, job.guaranteed); !guarantee) {
        return guarantee;
    }
    std::set<int> keys;
    for (int key : job.keys) {
        // Membership is tested before repetition, so a repeated key that is not a number is
        // reported as not among the numbers.
        if (std::find(job.numbers.begin(), job.numbers.end(), key) == job.numbers.end()) {
            return Refuse(WheelJobProblem::kBadKeys,
                          "The key number " + std::to_string(key) + " is not among the numbers.");
        }
        if (!keys.insert(key).second) {
            return Refuse(WheelJobProblem::kBadKeys, "The key number " + std::to_string(key) + " is given twice.");
        }
    }
    // Keys equal to K are allowed and leave no free places on a ticket.
    if (static_cast<int>(keys.size()) > job.ticketSize) {
        return Refuse(WheelJobProblem::kBadKeys, std::to_string(keys.size()) +
                                                     " key numbers do not fit on a ticket of " +
                                                     std::to_string(job.ticketSize) + ".");
    }
    const auto points = wheels::MapWheelPoints(job.numbers, job.keys, job.ticketSize, job.drawnAmong, job.guaranteed);
    if (points.impossible) {
        // Refused when what remains to guarantee exceeds the free places. With 8 numbers, 4 keys,
        // K = 6, P = 5 and T = 4: there are 4 others and 2 free places, a drawn set holds at least
        // 1 key, and 3 remain to guarantee, which is more than 2.
        return Refuse(WheelJobProblem::kBadKeys,
                      "With " + std::to_string(keys.size()) + " key numbers on every ticket, the other " +
                          std::to_string(points.design.k) + " numbers of a ticket cannot keep " +
                          std::to_string(job.guaranteed) + " if " + std::to_string(job.drawnAmong) + ".");
    }
    // A new wheel has no tickets of its own, so the repair limit passed here is never reached.
    return CheckSize(points, 0, kMostRepairTickets);
}

// A repair has no keys, and its K is the size of the first ticket; every other ticket must have
// that size.
std::expected<void, WheelJobError> CheckRepairJob(const RepairJob& job) {
    if (auto numbers = CheckNumbers(job.numbers); !numbers) return numbers;
    if (job.tickets.empty()) return Refuse(WheelJobProblem::kBadTickets, "There are no tickets to test.");
    const std::size_t ticketSize = job.tickets.front().size();
    // Only the first ticket needs this test, because every other ticket must match its size.
    if (ticketSize == 0) return Refuse(WheelJobProblem::kBadTickets, "Ticket 1 holds no numbers.");
    const std::set<int> numbers(job.numbers.begin(), job.numbers.end());
    for (std::size_t index = 0; index < job.tickets.size(); ++index) {
        const auto& ticket = job.tickets[index];
        const std::string which = "Ticket " + std::to_string(index + 1);
        if (ticket.size() != ticketSize) {
            return Refuse(WheelJobProblem::kBadTickets, which + " holds " + std::to_string(ticket.size()) +
                                                            " numbers, the first " + std::to_string(ticketSize) + ".");
        }
        std::set<int> seen;
        for (int number : ticket) {
            // Each ticket's numbers must be among the job's numbers and appear once in that
            // ticket. Tickets that repeat each other are not refused.
            if (!numbers.contains(number)) {
                return Refuse(WheelJobProblem::kBadTickets,
                              which + " holds " + std::to_string(number) + ", which is not among the numbers.");
            }
            if (!seen.insert(number).second) {
                return Refuse(WheelJobProblem::kBadTickets, which + " holds " + std::to_string(number) + " twice.");
            }
        }
    }
    // The guarantee is checked only after the tickets, because K comes from them.
    const int count = static_cast<int>(job.numbers.size());
    if (auto guarantee = CheckGuarantee(count, static_cast<int>(ticketSize), job.drawnAmong, job.guaranteed);
        !guarantee) {
        return guarantee;
    }
    // With no keys the design covers all the numbers, so the size limits see the whole job.
    const auto points =
        wheels::MapWheelPoints(job.numbers, {}, static_cast<int>(ticketSize), job.drawnAmong, job.guaranteed);
    // The given ticket count is weighed against kMostRepairTickets here.
    return CheckSize(points, job.tickets.size(), kMostRepairTickets);
}

}  // namespace tesseron
