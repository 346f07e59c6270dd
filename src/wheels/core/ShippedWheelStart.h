#pragma once
// Where a wheel job equals an item of the nine matrix lists (as many numbers, the same
// ticket size and the same guarantee, no keys), the shipped matrix of that item is the best
// start the search can have: read as the wheel tab reads it and put onto the job's numbers.

#include "combos/core/WheelCatalogue.h"
#include "wheels/core/WheelMaker.h"

#include <filesystem>
#include <optional>
#include <span>

namespace tesseron {

// The list item the job equals, if any.
std::optional<WheelItem> MatchingWheelItem(const WheelJob& job);

// The matrix of that item from the first of `incFolders` that holds its file (the program
// folder's own inc/ before the shipped one, as the wheel tab looks), with position i standing
// for the i-th smallest number. nullopt when no item matches or the file is absent or
// damaged: the search then starts from its own greedy cover.
std::optional<WheelTickets> ShippedWheelStart(const WheelJob& job, std::span<const std::filesystem::path> incFolders);

}  // namespace tesseron
