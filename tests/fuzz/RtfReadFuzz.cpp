// The RTF reader on any text: it reads what makes sense and never fails.

#include "vcl/text/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vcl::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
