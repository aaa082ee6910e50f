#include "vcl/graphics/PixelAllocator.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace vcl {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// No picture of the program comes near a gigabyte (a 7680 × 4320 screen takes
// 133 MB); a larger buffer comes from an absurd size, such as a forged
// configure event, and is refused before its memory is touched.
constexpr std::size_t kMaxPixelBytes = std::size_t{1} << 30;

bool UsesHugePages(std::size_t bytes) { return bytes >= kHugePage; }

std::size_t RoundedToHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}

void* AllocatePixelMemory(std::size_t bytes)
{
    if (bytes > kMaxPixelBytes)
        throw std::bad_alloc();
    if (!UsesHugePages(bytes))
        return ::operator new(bytes);
    const std::size_t rounded = RoundedToHugePages(bytes);
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory)
        throw std::bad_alloc();
    // Only advice: where the kernel has no huge pages to give, ordinary pages serve.
    madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void FreePixelMemory(void* memory, std::size_t bytes) noexcept
{
    if (UsesHugePages(bytes))
        std::free(memory);
    else
        ::operator delete(memory);
}

}
