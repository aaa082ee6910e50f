#pragma once

#include <cstddef>

namespace vcl {

// Memory for bitmap pixels. A buffer of a screen's size is asked to live in
// huge pages: touching 8 MB of fresh memory in 4 KB pages takes thousands of
// page faults, about 5 ms when a window first fills the screen, against about
// 1 ms in 2 MB pages. Smaller buffers come from the ordinary heap. A buffer
// past a gigabyte is refused (std::bad_alloc). The size given to free must be
// the size allocated.
void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* memory, std::size_t bytes) noexcept;

template <typename T>
struct TPixelAllocator {
    using value_type = T;

    TPixelAllocator() = default;
    template <typename U>
    TPixelAllocator(const TPixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(AllocatePixelMemory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { FreePixelMemory(memory, count * sizeof(T)); }
    // A pixel made without a value is left as the memory comes: a buffer
    // sized for overwriting costs no pass over it.
    template <typename U>
    void construct(U* pixel) noexcept
    {
        ::new (static_cast<void*>(pixel)) U;
    }

    template <typename U>
    bool operator==(const TPixelAllocator<U>&) const noexcept { return true; }
};

}
