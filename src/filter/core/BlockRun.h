#pragma once
// A list filtered in blocks shared out over the cores: each thread takes the next block until
// none is left, so a faster thread simply takes more, and the survivors of a block are kept as
// offsets into it. Cancel and progress as FilterControl says; a thread out of memory stops all.

#include "filter/core/FilterEngine.h"

#include <cstdint>
#include <expected>
#include <functional>

namespace tesseron {

// Filters rows first..last-1: writes the offsets (from `first`) of the rows it keeps and
// returns their count.
using BlockFilter = std::function<std::size_t(std::int64_t first, std::int64_t last, std::uint16_t* offsets)>;

// Every thread calls makeBlockFilter once, so per-thread scratch lives in what it returns.
// `blockSize` is a power of two up to SurvivorSet::kLargestBlockSize.
std::expected<SurvivorSet, FilterFailure> FilterBlocksInParallel(std::int64_t rowCount, int blockSize,
                                                                 const FilterControl& control,
                                                                 const std::function<BlockFilter()>& makeBlockFilter);

}  // namespace tesseron
