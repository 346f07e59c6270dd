/*
 * Runs a caller-supplied block filter over `rowCount` rows split into fixed-size blocks, with each
 * thread pulling block numbers from a shared atomic counter. Each worker builds its own filter and
 * offset buffer. It writes the survivors of each block it takes into that block's slot and adds
 * the block's rows to a shared done counter. The calling thread works too, and only it reports
 * progress. A shared stop flag ends every worker on cancel or on a failed allocation, and the
 * result is assembled only after all helpers have joined.
 */
#include "filter/core/BlockRun.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace tesseron {

std::expected<SurvivorSet, FilterFailure> FilterBlocksInParallel(std::int64_t rowCount, int blockSize,
                                                                 const FilterControl& control,
                                                                 const std::function<BlockFilter()>& makeBlockFilter) {
    // Rounded up: 10 rows in blocks of 4 give 3 blocks, the last holding rows 8 and 9.
    const std::size_t blockCount = static_cast<std::size_t>((rowCount + blockSize - 1) / blockSize);
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<std::int64_t> rowsDone{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> outOfMemory{false};
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };

    try {
        // One slot per block, written only by the thread that took that block number, so the slots
        // need no lock.
        std::vector<SurvivorBlock> blocks(blockCount);
        const auto work = [&](bool reportsProgress) {
            try {
                const BlockFilter filterBlock = makeBlockFilter();
                std::vector<std::uint16_t> offsets(static_cast<std::size_t>(blockSize));
                while (!stopped.load(std::memory_order_relaxed)) {
                    if (cancelled()) {
                        stopped = true;
                        break;
                    }
                    // fetch_add hands each block number to exactly one thread; a number past the
                    // end tells the worker to stop.
                    const std::size_t block = nextBlock.fetch_add(1);
                    if (block >= blockCount) break;
                    const std::int64_t first = static_cast<std::int64_t>(block) * blockSize;
                    // The last block may be short; the kept offsets are relative to `first`.
                    const std::int64_t last = std::min(rowCount, first + blockSize);
                    const std::size_t kept = filterBlock(first, last, offsets.data());
                    blocks[block] = SurvivorBlock::FromOffsets(std::span(offsets.data(), kept), blockSize);
                    // fetch_add returns the earlier total, so this block's rows are added back to
                    // give a running total that includes them.
                    const std::int64_t done = rowsDone.fetch_add(last - first) + (last - first);
                    if (reportsProgress && control.progress) control.progress(done, rowCount);
                }
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                stopped = true;
            }
        };

        if (control.progress) control.progress(0, rowCount);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // Uses the requested thread count, or else the core count, but never more threads than
        // blocks and never fewer than one.
        const int threadCount = std::clamp(control.threads > 0 ? control.threads : static_cast<int>(cores), 1,
                                           static_cast<int>(std::max<std::size_t>(blockCount, 1)));
        std::vector<std::jthread> helpers;
        for (int helper = 1; helper < threadCount; ++helper) {
            try {
                helpers.emplace_back(work, false);
            } catch (const std::system_error&) {
                break;  // fewer threads: the blocks are shared out all the same
            }
        }
        work(true);
        helpers.clear();  // joins
        // The helpers may have taken every block while this thread waited for the processor:
        // the bar still ends where the work ended.
        if (control.progress && !stopped) control.progress(rowsDone.load(), rowCount);

        // Out of memory is tested first, so it wins over a cancel that arrives at the same time.
        // The cancel flag is read again here, so a cancel set after the last block was taken still
        // fails the run.
        if (outOfMemory) return std::unexpected(FilterFailure::OutOfMemory);
        if (cancelled()) return std::unexpected(FilterFailure::Cancelled);
        return SurvivorSet(rowCount, blockSize, std::move(blocks));
    } catch (const std::bad_alloc&) {
        return std::unexpected(FilterFailure::OutOfMemory);
    }
}

}  // namespace tesseron
