// The window icon's PNG loader on any data: it loads or says no.

#include "vcl/graphics/Icon.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vcl::TIcon icon;
    icon.LoadFromPngData(std::span<const std::uint8_t>(data, size));
    return 0;
}
