#include "vcl/graphics/PixelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace vcl {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// No picture of the program comes near a gigabyte (a 7680 × 4320 screen takes
// 133 MB); a larger buffer comes from an absurd size, such as a forged
// configure event, and is refused before its memory is touched.
constexpr std::size_t kMaxPixelBytes = std::size_t{1} << 30;

bool UsesHugePages(std::size_t bytes) { return bytes >= kHugePage; }

std::size_t RoundedToHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// Below this the memory comes from the heap's pages, mostly there already.
constexpr std::size_t kPopulateFrom = std::size_t{128} << 10;

// Every pixel of a buffer is written at once (whitened, decoded or painted
// over), so its fresh pages are taken in one call rather than one fault each:
// half the cost where a fault is dear, as in a virtual machine. Only advice:
// a kernel without it leaves the pages to the faults.
void Populate(void* memory, std::size_t bytes)
{
    if (bytes < kPopulateFrom)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

}

void* AllocatePixelMemory(std::size_t bytes)
{
    if (bytes > kMaxPixelBytes)
        throw std::bad_alloc();
    if (!UsesHugePages(bytes)) {
        void* memory = ::operator new(bytes);
        Populate(memory, bytes);
        return memory;
    }
    const std::size_t rounded = RoundedToHugePages(bytes);
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory)
        throw std::bad_alloc();
    // Only advice: where the kernel has no huge pages to give, ordinary pages serve.
    madvise(memory, rounded, MADV_HUGEPAGE);
    Populate(memory, bytes);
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
