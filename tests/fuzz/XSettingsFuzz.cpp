// The XSETTINGS reader on any block another program may publish: it reads or gives nothing.

#include "vcl/backend/XSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vcl::backend::ParseXSettings(data, size);
    return 0;
}
