// The JPEG graphic on any data: damaged or oversized data raises
// EInvalidGraphic, when the header is read or at the decode.

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/JpegImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        vcl::TJPEGImage jpeg(std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
        jpeg.Bitmap();
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
