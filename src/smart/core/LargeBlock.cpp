/*
 * Memory for large arrays: 2 MiB or more comes 2 MiB-aligned and advised for huge pages, less
 * comes from malloc; free releases either.
 */
#include "smart/core/LargeBlock.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tesseron {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}

void* AllocateLargeBlock(std::size_t bytes) {
    void* block = nullptr;
    if (bytes >= kLargePage) {
        // aligned_alloc needs a size that is a multiple of the alignment, so 5 MiB becomes 6 MiB.
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        block = std::aligned_alloc(kLargePage, rounded);
        if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);
    } else {
        block = std::malloc(std::max<std::size_t>(bytes, 1));
    }
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void FreeLargeBlock(void* block) noexcept { std::free(block); }

}  // namespace tesseron
