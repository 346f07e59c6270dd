#pragma once
// The back-test: which of the newest drawings of a game a filter scheme would have removed,
// each drawing measured as the filter measures a combination on the day before it came: its
// reference drawing is the one just before it, its history every drawing before it, and with
// the automatic scheme the scheme is the one computed from the drawings before it. Every
// checked condition is asked on its own, so a drawing names every condition that removes it.
//
// The history is a prefix of the one list of drawings, never a copy per tested drawing.

#include "combos/core/TicketNumbers.h"
#include "filter/core/FilterSettings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <vector>

namespace tesseron {

struct BacktestRequest {
    int from = 49;
    int match = 6;
    // The game's drawings oldest first, each its first `match` numbers ascending (missing 0).
    std::span<const TicketNumbers> drawings;
    // The scheme to test; ignored with `automatic`.
    FilterSettings scheme;
    bool automatic = false;
    // How many of the newest drawings to test; only drawings with one before them count, so
    // at most drawings.size() - 1 are tested.
    int last = 100;
};

struct BacktestDrawing {
    std::size_t index = 0;        // into BacktestRequest::drawings
    std::uint64_t removedBy = 0;  // bit i: condition i (0..34) removes it
    bool Kept() const { return removedBy == 0; }
};

struct BacktestOutcome {
    std::vector<BacktestDrawing> drawings;  // oldest tested first
    // Per condition 0..34: checked in the scheme (with the automatic scheme: in the scheme of
    // any tested drawing), and how many tested drawings it removes.
    std::array<bool, kFilterConditionCount> checked{};
    std::array<int, kFilterConditionCount> removed{};
    int kept = 0;
};

enum class BacktestFailure { Cancelled };

struct BacktestControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(int done, int total)> progress;
};

// Whether condition `condition`, checked with the bounds of `scheme`, would remove `numbers`
// (the first `match` count) given that reference drawing and history.
bool ConditionRemoves(int condition, const FilterSettings& scheme, int from, int match, const TicketNumbers& numbers,
                      const TicketNumbers& reference, std::span<const TicketNumbers> history);

std::expected<BacktestOutcome, BacktestFailure> RunBacktest(const BacktestRequest& request,
                                                            const BacktestControl& control = {});

}  // namespace tesseron
