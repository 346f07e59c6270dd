/*
 * Names parameter sets, checks a design exactly by handing it 1-based to the wheel-coverage
 * checker, and puts designs into a canonical order.
 */
#include "wheels/core/Design.h"

#include "combos/core/WheelCoverage.h"

#include <algorithm>
#include <numeric>

namespace tesseron::wheels {

std::string DesignParameters::Name() const {
    return "L-" + std::to_string(n) + "-" + std::to_string(k) + "-" + std::to_string(p) + "-" + std::to_string(t);
}

bool VerifyDesign(const DesignParameters& parameters, const Design& design) {
    for (const Block& block : design) {
        // Each block must hold exactly k strictly ascending points in 0..n-1 before coverage is
        // checked at all; an empty design passes this part.
        if (static_cast<int>(block.size()) != parameters.k) return false;
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (block[i] < 0 || block[i] >= parameters.n) return false;
            if (i > 0 && block[i] <= block[i - 1]) return false;
        }
    }
    if (parameters.p > parameters.n) return true;  // no p-subset to cover
    std::vector<int> numbers(static_cast<std::size_t>(parameters.n));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::vector<std::vector<int>> tickets;
    tickets.reserve(design.size());
    for (const Block& block : design) {
        std::vector<int> ticket;
        // The checker works on the numbers 1..n, so every point is shifted up by one.
        for (int point : block) ticket.push_back(point + 1);
        tickets.push_back(std::move(ticket));
    }
    auto report = CheckWheelCoverage(numbers, tickets, parameters.p, parameters.t, 0);
    // An absent report counts as a failed check.
    return report && report->Holds();
}

void Normalize(Design& design) {
    for (Block& block : design) std::sort(block.begin(), block.end());
    // Blocks are sorted first, so the lexicographic sort of the design compares them by content.
    std::sort(design.begin(), design.end());
}

}  // namespace tesseron::wheels
