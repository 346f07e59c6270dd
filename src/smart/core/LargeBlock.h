#pragma once
// Memory for large arrays, in large pages where the system offers them: filling an array of
// a hundred megabytes otherwise spends much of its time on page faults.

#include <cstddef>
#include <memory>

namespace tesseron {

// Throws std::bad_alloc when there is no memory, as operator new does.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block) noexcept;

struct FreeLargeBlockDeleter {
    void operator()(void* block) const noexcept { FreeLargeBlock(block); }
};

template <typename T>
using LargeBlockPtr = std::unique_ptr<T[], FreeLargeBlockDeleter>;

}  // namespace tesseron
